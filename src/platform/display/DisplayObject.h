#pragma once
#include <memory>
#include <string>

#include "platform/events/EventDispatcher.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

class DisplayObjectContainer;
class QuadSink;
class Stage;

// A node of the display tree. Always held by std::shared_ptr; the parent owns its children and
// the parent link is a plain pointer, cleared when the parent goes away.
//
// Transform order: the pivot is moved to the origin, then the object is scaled, rotated
// (radians, clockwise on screen since y points down) and moved to (x, y) in its parent's space.
class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject() = default;
    ~DisplayObject() override = default;

    double x() const { return mX; }
    void setX(double v) { mX = v; mMatrixDirty = true; }
    double y() const { return mY; }
    void setY(double v) { mY = v; mMatrixDirty = true; }
    double pivotX() const { return mPivotX; }
    void setPivotX(double v) { mPivotX = v; mMatrixDirty = true; }
    double pivotY() const { return mPivotY; }
    void setPivotY(double v) { mPivotY = v; mMatrixDirty = true; }
    double scaleX() const { return mScaleX; }
    void setScaleX(double v) { mScaleX = v; mMatrixDirty = true; }
    double scaleY() const { return mScaleY; }
    void setScaleY(double v) { mScaleY = v; mMatrixDirty = true; }
    double rotation() const { return mRotation; }
    void setRotation(double radians) { mRotation = radians; mMatrixDirty = true; }
    double alpha() const { return mAlpha; }
    void setAlpha(double v);  // held within [0, 1]
    bool visible() const { return mVisible; }
    void setVisible(bool v) { mVisible = v; }
    bool touchable() const { return mTouchable; }
    void setTouchable(bool v) { mTouchable = v; }
    const std::string& name() const { return mName; }
    void setName(const std::string& n) { mName = n; }

    DisplayObjectContainer* parent() const { return mParent; }
    // The stage this object is on, or null.
    Stage* stage() const;
    // The object directly under the stage in this object's ancestry (the game's root), or null
    // when not on a stage.
    DisplayObject* root() const;
    // The topmost ancestor (this object when it has no parent).
    const DisplayObject* base() const;

    // Size of the bounds in the parent's space; the setters scale the object to reach the size
    // (a mirrored object stays mirrored).
    double width() const;
    void setWidth(double w);
    double height() const;
    void setHeight(double h);

    // The axis-aligned box of the object in targetSpace, every transform of it and its
    // parents applied; null means the object's own space. Objects of different trees are
    // compared as if their topmost ancestors shared one space.
    Rectangle getBounds(const DisplayObject* targetSpace) const;
    // Bounds under an explicit transform from this object's own space. Leaves override this.
    virtual Rectangle boundsIn(const Matrix& toSpace) const;

    // Pivot at the centre of the object's own bounds.
    void alignPivot();

    // From own space to the parent's; cached until a transform property changes.
    const Matrix& transformationMatrix() const;
    // From own space to targetSpace (null: own space, the identity).
    Matrix getTransformationMatrix(const DisplayObject* targetSpace) const;
    // From own space to the space of the topmost ancestor (the stage's, when on a stage).
    Matrix globalMatrix() const;
    Point localToGlobal(const Point& local) const;
    Point globalToLocal(const Point& global) const;

    void removeFromParent(bool dispose = false);
    // Releases what the object holds (onDispose), drops its listeners and marks it disposed;
    // containers dispose their children. The work runs once: a later call, or one made while it
    // runs, does nothing. Memory goes when the last owner lets go.
    void dispose();
    bool isDisposed() const { return mDisposed; }

    // The object under `local` (a point in this object's space), or null. Requires visible and
    // touchable; alpha does not matter (a transparent object still takes touches). Leaves hit
    // inside their own bounds; containers ask their children, front-most first.
    virtual DisplayObject* hitTest(const Point& local);

    // Sends the object's quads to sink, in painter's order. toStage maps the PARENT's space to
    // the stage; parentAlpha is the parent's accumulated alpha. The default skips invisible or
    // fully transparent objects, then calls draw() with the object's own matrix to the stage and
    // its accumulated alpha; most subclasses override draw() only.
    virtual void render(QuadSink& sink, const Matrix& toStage, float parentAlpha) const;
    // What lies under the object's own drawing and under its neighbours' (a text's halo): a
    // container draws the underlays of a run of consecutive children that have one before any
    // of those children, so that a word made of one field per letter keeps every letter above
    // every halo. Same arguments and rules as render().
    virtual bool hasUnderlay() const { return false; }
    void renderUnderlay(QuadSink& sink, const Matrix& toStage, float parentAlpha) const;

    // Bubbling events go to this object, then to each parent up to the top of the tree; every
    // object on the way is kept alive until the dispatch ends.
    void dispatchEvent(Event& event) override;

protected:
    // The object's own part of dispose, run once. An override lets go of what its class holds,
    // then calls its base's.
    virtual void onDispose();
    // Draws the object itself; ownToStage maps its own space to the stage. Nothing by default.
    virtual void draw(QuadSink& sink, const Matrix& ownToStage, float alpha) const;
    // Draws the underlay (see hasUnderlay). Nothing by default.
    virtual void drawUnderlay(QuadSink& sink, const Matrix& ownToStage, float alpha) const;

private:
    friend class DisplayObjectContainer;
    double mX = 0, mY = 0, mPivotX = 0, mPivotY = 0, mScaleX = 1, mScaleY = 1, mRotation = 0, mAlpha = 1;
    bool mVisible = true, mTouchable = true, mDisposing = false, mDisposed = false;
    std::string mName;
    DisplayObjectContainer* mParent = nullptr;
    mutable Matrix mMatrix;
    mutable bool mMatrixDirty = true;
};
