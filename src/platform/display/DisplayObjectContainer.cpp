/*
 * Implements a container's child list: insertion, removal, reordering, stable sorting and the
 * stage notifications that go with them. Adding sets the child's parent and dispatches "added",
 * then broadcasts "addedToStage" through the subtree when the container is on a stage. Removal
 * broadcasts "removedFromStage" before unlinking the child. Listeners run during both, so the list
 * and indices are checked again after them. Bounds, hit tests, disposal and drawing all walk
 * mChildren, where the last child is front-most.
 */
#include "platform/display/DisplayObjectContainer.h"

#include <algorithm>
#include <stdexcept>

namespace {
// "addedToStage" / "removedFromStage" to every listening object of a subtree.
void broadcastTo(DisplayObject& object, const std::string& type) {
    // One event object serves the whole subtree: a container collects every listener in it, and a
    // leaf gets the event only if it listens.
    Event event(type);
    if (auto* container = dynamic_cast<DisplayObjectContainer*>(&object))
        container->broadcastEvent(event);
    else if (object.hasEventListener(type))
        object.dispatchEvent(event);
}

void mergeSort(std::vector<std::shared_ptr<DisplayObject>>& v, std::vector<std::shared_ptr<DisplayObject>>& buffer,
               std::size_t begin, std::size_t end, const std::function<int(DisplayObject&, DisplayObject&)>& compare) {
    // A range of 0 or 1 elements is already sorted.
    if (end - begin < 2) return;
    std::size_t mid = begin + (end - begin) / 2;
    mergeSort(v, buffer, begin, mid, compare);
    mergeSort(v, buffer, mid, end, compare);
    std::size_t i = begin, j = mid, k = begin;
    // The right element goes first only when strictly smaller: equal elements keep their order.
    while (i < mid && j < end) buffer[k++] = compare(*v[j], *v[i]) < 0 ? v[j++] : v[i++];
    while (i < mid) buffer[k++] = v[i++];
    while (j < end) buffer[k++] = v[j++];
    // The merged run is copied back into v; the buffer spans the whole vector, so both share the
    // same indices.
    std::copy(buffer.begin() + begin, buffer.begin() + end, v.begin() + begin);
}
}  // namespace

DisplayObjectContainer::~DisplayObjectContainer() {
    // Only children still pointing here are cleared, so none keeps a dangling parent pointer.
    for (auto& child : mChildren)
        if (child->mParent == this) child->mParent = nullptr;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChild(std::shared_ptr<DisplayObject> child) {
    return addChildAt(std::move(child), numChildren());
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChildAt(std::shared_ptr<DisplayObject> child, int index) {
    if (!child) throw std::invalid_argument("addChildAt: null child");
    if (index < 0 || index > numChildren()) throw std::out_of_range("addChildAt: index out of range");
    // Walks up from this container, so adding a container to itself or to one of its descendants
    // throws.
    for (const DisplayObject* o = this; o; o = o->parent())
        if (o == child.get()) throw std::invalid_argument("addChildAt: a container cannot hold itself or an ancestor");

    // A child already here is only moved, with no events. The index is clamped because the list is
    // one shorter after the erase; for example, with 3 children, index 3 puts the child last.
    if (child->mParent == this) {
        auto it = std::find(mChildren.begin(), mChildren.end(), child);
        mChildren.erase(it);
        mChildren.insert(mChildren.begin() + std::min<std::size_t>(index, mChildren.size()), child);
        return child;
    }
    // Detaching from the old parent may run removedFromStage listeners.
    child->removeFromParent();
    // Listeners of the removal may have changed this list.
    index = std::min(index, numChildren());
    mChildren.insert(mChildren.begin() + index, child);
    child->mParent = this;
    child->dispatchEventWith("added");
    // Checked again because an "added" listener may have moved the child elsewhere, and then no
    // addedToStage is sent from here.
    if (child->mParent == this && stage()) broadcastTo(*child, "addedToStage");
    return child;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChild(const DisplayObject* child, bool dispose) {
    int index = getChildIndex(child);
    return index < 0 ? nullptr : removeChildAt(index, dispose);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChildAt(int index, bool dispose) {
    // Negative indices count from the end, so -1 is the last child.
    if (index < 0) index += numChildren();
    if (index < 0 || index >= numChildren()) throw std::out_of_range("removeChildAt: index out of range");
    std::shared_ptr<DisplayObject> child = mChildren[index];
    // Sent before unlinking, while the child still reports a stage.
    if (stage()) broadcastTo(*child, "removedFromStage");
    // Looked up again by pointer, since removedFromStage listeners may have moved or removed the
    // child; if it is gone, its parent link is left alone.
    auto it = std::find(mChildren.begin(), mChildren.end(), child);
    if (it != mChildren.end()) {
        mChildren.erase(it);
        child->mParent = nullptr;
    }
    // The child is disposed even if listeners had already taken it out.
    if (dispose) child->dispose();
    return child;
}

void DisplayObjectContainer::removeChildren(int begin, int end, bool dispose) {
    // An end below zero or past the last child means the last child; for example, 5 children with
    // (1, -1) remove indices 1 to 4.
    if (end < 0 || end >= numChildren()) end = numChildren() - 1;
    if (begin > end) return;
    if (begin < 0) throw std::out_of_range("removeChildren: index out of range");
    // Removes at begin each time, since later children shift down, and stops early if listeners
    // have shrunk the list.
    for (int count = end - begin + 1; count > 0 && begin < numChildren(); --count) removeChildAt(begin, dispose);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0) index += numChildren();
    if (index < 0 || index >= numChildren()) throw std::out_of_range("getChildAt: index out of range");
    return mChildren[index];
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildByName(const std::string& name) const {
    for (const auto& child : mChildren)
        if (child->name() == name) return child;
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (std::size_t i = 0; i < mChildren.size(); ++i)
        if (mChildren[i].get() == child) return static_cast<int>(i);
    return -1;
}

void DisplayObjectContainer::setChildIndex(const DisplayObject* child, int index) {
    int old = getChildIndex(child);
    if (old < 0) throw std::invalid_argument("setChildIndex: not a child of this container");
    // Unlike addChildAt, one past the end is refused here; the move sends no events.
    if (index < 0 || index >= numChildren()) throw std::out_of_range("setChildIndex: index out of range");
    auto moved = mChildren[old];
    mChildren.erase(mChildren.begin() + old);
    mChildren.insert(mChildren.begin() + index, moved);
}

bool DisplayObjectContainer::contains(const DisplayObject* object) const {
    // True for the container itself and for any descendant, found by walking up from object.
    for (const DisplayObject* o = object; o; o = o->parent())
        if (o == this) return true;
    return false;
}

void DisplayObjectContainer::sortChildren(const std::function<int(DisplayObject&, DisplayObject&)>& compare) {
    // A single buffer is shared by every level of the merge.
    std::vector<std::shared_ptr<DisplayObject>> buffer(mChildren.size());
    mergeSort(mChildren, buffer, 0, mChildren.size(), compare);
}

// Depth-first, each listening child before its descendants; the collecting container itself is not
// included.
void DisplayObjectContainer::collectListeners(const std::string& type, std::vector<std::shared_ptr<DisplayObject>>& out) {
    for (const auto& child : mChildren) {
        if (child->hasEventListener(type)) out.push_back(child);
        if (auto* container = dynamic_cast<DisplayObjectContainer*>(child.get()))
            container->collectListeners(type, out);
    }
}

void DisplayObjectContainer::broadcastEvent(Event& event) {
    // A bubbling event is refused because each target's dispatchEvent would also send it up
    // through that target's parents.
    if (event.bubbles()) throw std::invalid_argument("broadcastEvent: a bubbling event cannot be broadcast");
    // Keeps this container alive while listeners run.
    auto self = weak_from_this().lock();
    std::vector<std::shared_ptr<DisplayObject>> targets;
    // The targets are fixed before any listener runs, so objects added during the broadcast are
    // not reached, and any disposed meanwhile are skipped.
    collectListeners(event.type(), targets);
    if (hasEventListener(event.type())) dispatchEvent(event);
    for (const auto& target : targets)
        if (!target->isDisposed()) target->dispatchEvent(event);
}

Rectangle DisplayObjectContainer::boundsIn(const Matrix& toSpace) const {
    if (mChildren.empty()) return DisplayObject::boundsIn(toSpace);
    // Each child's box is taken through its own matrix and then toSpace, and the boxes are united;
    // an empty container falls back to a point at its origin.
    Rectangle bounds = mChildren.front()->boundsIn(mChildren.front()->transformationMatrix().concatenated(toSpace));
    for (std::size_t i = 1; i < mChildren.size(); ++i)
        bounds = bounds.unionWith(mChildren[i]->boundsIn(mChildren[i]->transformationMatrix().concatenated(toSpace)));
    return bounds;
}

DisplayObject* DisplayObjectContainer::hitTest(const Point& local) {
    if (!visible() || !touchable()) return nullptr;
    for (auto it = mChildren.rbegin(); it != mChildren.rend(); ++it) {
        // The point enters each child's space through the inverse of that child's local matrix,
        // front-most child first.
        Matrix toChild = (*it)->transformationMatrix();
        if (!toChild.invert()) continue;  // a child flattened to a line has no area to hit
        if (DisplayObject* hit = (*it)->hitTest(toChild.transformPoint(local))) return hit;
    }
    return nullptr;
}

void DisplayObjectContainer::onDispose() {
    // The list is copied first, since disposing a child may change mChildren.
    for (const auto& child : std::vector<std::shared_ptr<DisplayObject>>(mChildren)) child->dispose();
    DisplayObject::onDispose();
}

void DisplayObjectContainer::draw(QuadSink& sink, const Matrix& ownToStage, float alpha) const {
    for (std::size_t i = 0; i < mChildren.size();) {
        std::size_t end = i;
        while (end < mChildren.size() && mChildren[end]->hasUnderlay()) ++end;
        for (std::size_t k = i; k < end; ++k) mChildren[k]->renderUnderlay(sink, ownToStage, alpha);
        // With no underlay at i the run is empty and exactly one child is drawn, so the loop
        // always moves on. For example, children A (halo), B (halo) and C draw underlays A and B,
        // then A and B, then C.
        end = std::max(end, i + 1);
        for (; i < end; ++i) mChildren[i]->render(sink, ownToStage, alpha);
    }
}
