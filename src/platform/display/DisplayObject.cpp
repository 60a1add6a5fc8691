/*
 * Implements the node's transform, bounds, hit-test and render defaults and its bubbling dispatch.
 * The local matrix is rebuilt lazily from pivot, scale, rotation and position after a setter marks
 * it dirty. Matrices to other spaces are products of these local matrices, gathered by walking up
 * the parent links. Leaves supply boundsIn and draw; the base gives an empty box at the origin and
 * draws nothing. dispose runs onDispose at most once, guarded by mDisposing.
 */
#include "platform/display/DisplayObject.h"

#include <cmath>
#include <optional>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"

void DisplayObject::setAlpha(double v) {
    // Comparisons with NaN are false, so NaN falls through both tests to 0.
    mAlpha = v >= 1 ? 1 : (v > 0 ? v : 0);  // NaN ends at 0 too
}

const DisplayObject* DisplayObject::base() const {
    const DisplayObject* o = this;
    while (o->mParent) o = o->mParent;
    return o;
}

Stage* DisplayObject::stage() const {
    // Only a base that is a Stage counts, so a detached subtree yields null.
    return dynamic_cast<Stage*>(const_cast<DisplayObject*>(base()));
}

DisplayObject* DisplayObject::root() const {
    // Walks up until the parent is a Stage and returns the object just below it; reaching the top
    // without a Stage parent yields null.
    for (const DisplayObject* o = this; o->mParent; o = o->mParent)
        if (dynamic_cast<const Stage*>(o->mParent)) return const_cast<DisplayObject*>(o);
    return nullptr;
}

// Own bounds mapped through the local matrix, which puts them in the parent's space.
double DisplayObject::width() const { return boundsIn(transformationMatrix()).width; }
double DisplayObject::height() const { return boundsIn(transformationMatrix()).height; }

namespace {
// The scale that brings `current` (the size at `scale`) to `target`, keeping the sign of the
// scale; nothing when the object has no extent to scale.
std::optional<double> rescaled(double scale, double current, double target) {
    // For example, scale -2 and width 100 give an unscaled width of 50, and a target of 150 then
    // gives -3.
    double unscaled = current / std::abs(scale);
    if (unscaled == 0 || !std::isfinite(unscaled)) return std::nullopt;
    return std::copysign(target / unscaled, scale);
}
}  // namespace

void DisplayObject::setWidth(double w) {
    // A zero or non-finite scale leaves no usable unscaled size, so it is reset to 1 first and the
    // width is measured again.
    if (std::abs(mScaleX) < 1e-12 || !std::isfinite(mScaleX)) setScaleX(1);
    if (auto s = rescaled(mScaleX, width(), w)) setScaleX(*s);
}

void DisplayObject::setHeight(double h) {
    if (std::abs(mScaleY) < 1e-12 || !std::isfinite(mScaleY)) setScaleY(1);
    if (auto s = rescaled(mScaleY, height(), h)) setScaleY(*s);
}

Rectangle DisplayObject::getBounds(const DisplayObject* targetSpace) const {
    return boundsIn(getTransformationMatrix(targetSpace));
}

Rectangle DisplayObject::boundsIn(const Matrix& toSpace) const {
    // A bare object is a point: its origin carried into the target space.
    return Rectangle(toSpace.tx, toSpace.ty, 0, 0);
}

void DisplayObject::alignPivot() {
    // The identity gives the bounds in own space, so the pivot does not depend on the current
    // transform.
    Rectangle b = boundsIn(Matrix());
    setPivotX(b.x + b.width / 2);
    setPivotY(b.y + b.height / 2);
}

const Matrix& DisplayObject::transformationMatrix() const {
    if (mMatrixDirty) {
        double cs = 1, sn = 0;
        if (mRotation != 0) {
            cs = std::cos(mRotation);
            sn = std::sin(mRotation);
        }
        // This is scale followed by rotation. The translation subtracts the transformed pivot so
        // that the pivot lands on (x, y). For example, with scale 2, no rotation, pivot (10, 0)
        // and x 50, tx is 30, and the pivot maps to 2*10+30 = 50.
        double a = mScaleX * cs, b = mScaleX * sn, c = -mScaleY * sn, d = mScaleY * cs;
        mMatrix = Matrix(a, b, c, d, mX - mPivotX * a - mPivotY * c, mY - mPivotX * b - mPivotY * d);
        mMatrixDirty = false;
    }
    return mMatrix;
}

Matrix DisplayObject::getTransformationMatrix(const DisplayObject* targetSpace) const {
    if (!targetSpace || targetSpace == this) return Matrix();
    Matrix m;
    // Each step multiplies in one more local matrix, the child's first.
    for (const DisplayObject* o = this; o != targetSpace; o = o->mParent) {
        if (!o->mParent) {
            // targetSpace is not an ancestor: go through the top of the tree.
            m.concat(o->transformationMatrix());
            m.concat(targetSpace->globalMatrix().inverted());
            return m;
        }
        m.concat(o->transformationMatrix());
    }
    return m;
}

Matrix DisplayObject::globalMatrix() const {
    Matrix m;
    for (const DisplayObject* o = this; o; o = o->mParent) m.concat(o->transformationMatrix());
    return m;
}

Point DisplayObject::localToGlobal(const Point& local) const { return globalMatrix().transformPoint(local); }

Point DisplayObject::globalToLocal(const Point& global) const {
    return globalMatrix().inverted().transformPoint(global);
}

void DisplayObject::removeFromParent(bool dispose) {
    // With a parent, the parent removes the object and disposes it if asked; without one, only the
    // dispose applies.
    if (mParent)
        mParent->removeChild(this, dispose);
    else if (dispose)
        this->dispose();
}

void DisplayObject::dispose() {
    // mDisposing is set before onDispose, so a re-entrant call from a child or a listener returns
    // at once; mDisposed becomes true only after the work ends.
    if (mDisposing) return;
    mDisposing = true;
    onDispose();
    mDisposed = true;
}

void DisplayObject::onDispose() { removeEventListeners(); }

DisplayObject* DisplayObject::hitTest(const Point& local) {
    if (!mVisible || !mTouchable) return nullptr;
    // The point must already be in this object's own space; containers map it before calling.
    return boundsIn(Matrix()).contains(local.x, local.y) ? this : nullptr;
}

void DisplayObject::render(QuadSink& sink, const Matrix& toStage, float parentAlpha) const {
    if (!mVisible) return;
    float alpha = parentAlpha * static_cast<float>(mAlpha);
    // Alpha multiplies down the tree, so 0.5 under 0.4 gives 0.2, and a zero anywhere above skips
    // the whole subtree.
    if (alpha <= 0) return;
    // The own matrix is applied first, then toStage, giving a map from own space to the stage.
    draw(sink, transformationMatrix().concatenated(toStage), alpha);
}

void DisplayObject::renderUnderlay(QuadSink& sink, const Matrix& toStage, float parentAlpha) const {
    if (!mVisible) return;
    float alpha = parentAlpha * static_cast<float>(mAlpha);
    if (alpha <= 0) return;
    drawUnderlay(sink, transformationMatrix().concatenated(toStage), alpha);
}

void DisplayObject::draw(QuadSink&, const Matrix&, float) const {}

void DisplayObject::drawUnderlay(QuadSink&, const Matrix&, float) const {}

void DisplayObject::dispatchEvent(Event& event) {
    if (!event.bubbles()) {
        // Holds a strong reference for the dispatch when a shared_ptr owns the object.
        auto keep = weak_from_this().lock();
        EventDispatcher::dispatchEvent(event);
        return;
    }
    // The chain is fixed before any listener runs, and kept alive through it.
    std::vector<DisplayObject*> chain;
    // The strong references stop a listener that removes an ancestor from freeing it in the middle
    // of the walk.
    std::vector<std::shared_ptr<DisplayObject>> keep;
    for (DisplayObject* o = this; o; o = o->mParent) {
        chain.push_back(o);
        keep.push_back(o->weak_from_this().lock());
    }
    // The target is set once to this; each object in the chain then runs its listeners until one
    // stops propagation.
    beginDispatch(event, this);
    for (DisplayObject* o : chain) {
        o->invokeListeners(event);
        if (event.stopsPropagation()) break;
    }
}
