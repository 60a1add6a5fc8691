#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"

// A display object that owns an ordered list of children; later children are drawn on top.
// Index arguments out of range throw std::out_of_range.
class DisplayObjectContainer : public DisplayObject {
public:
    DisplayObjectContainer() = default;
    ~DisplayObjectContainer() override;

    // Adding a child that has a parent removes it from that parent first; adding a child that
    // is already here moves it. Adding the container to itself or to a descendant throws
    // std::invalid_argument. "added" goes to the child, "addedToStage" to every object of the
    // child's subtree when the container is on a stage.
    std::shared_ptr<DisplayObject> addChild(std::shared_ptr<DisplayObject> child);
    std::shared_ptr<DisplayObject> addChildAt(std::shared_ptr<DisplayObject> child, int index);
    // Does nothing (and returns null) when child is not a child of this container.
    std::shared_ptr<DisplayObject> removeChild(const DisplayObject* child, bool dispose = false);
    // A negative index counts from the end (-1 is the last child).
    std::shared_ptr<DisplayObject> removeChildAt(int index, bool dispose = false);
    // Removes the children from begin to end, both included; an end below 0 or past the last
    // child means the last child.
    void removeChildren(int begin = 0, int end = -1, bool dispose = false);

    // A negative index counts from the end (-1 is the last child).
    std::shared_ptr<DisplayObject> getChildAt(int index) const;
    std::shared_ptr<DisplayObject> getChildByName(const std::string& name) const;
    // -1 when child is not a child of this container.
    int getChildIndex(const DisplayObject* child) const;
    void setChildIndex(const DisplayObject* child, int index);
    // True for this container itself and for every object below it.
    bool contains(const DisplayObject* object) const;
    int numChildren() const { return static_cast<int>(mChildren.size()); }
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return mChildren; }

    // Stable merge sort: a child goes before another only when compare(child, other) < 0, so
    // children that compare equal keep their order.
    void sortChildren(const std::function<int(DisplayObject&, DisplayObject&)>& compare);

    // Dispatches the event on this container and every object below it that listens for the
    // event's type (non-bubbling; the list is taken before the first listener runs).
    void broadcastEvent(Event& event);

    Rectangle boundsIn(const Matrix& toSpace) const override;
    DisplayObject* hitTest(const Point& local) override;

protected:
    void onDispose() override;
    void draw(QuadSink& sink, const Matrix& ownToStage, float alpha) const override;

private:
    void collectListeners(const std::string& type, std::vector<std::shared_ptr<DisplayObject>>& out);
    std::vector<std::shared_ptr<DisplayObject>> mChildren;
};
