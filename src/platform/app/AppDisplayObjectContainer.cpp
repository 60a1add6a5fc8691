/*
 * Holds children by shared_ptr and gives each a non-owning back link. Adding a child moves it from
 * its old parent and, when on a stage, announces "addedToStage" down its subtree.
 */
#include "platform/app/AppDisplayObjectContainer.h"

#include <algorithm>

AppDisplayObjectContainer::~AppDisplayObjectContainer() {
    // Children held elsewhere outlive the container and must not keep a link to it.
    for (auto& child : mChildren) child->mParent = nullptr;
}

std::shared_ptr<AppDisplayObject> AppDisplayObjectContainer::addChild(std::shared_ptr<AppDisplayObject> child) {
    // Re-adding a child to the same parent moves it to the end.
    if (child->mParent) child->mParent->removeChild(*child);
    child->mParent = this;
    mChildren.push_back(child);
    if (stage()) announceAddedToStage(*child);
    return child;
}

void AppDisplayObjectContainer::removeChild(const AppDisplayObject& child) {
    auto found = std::find_if(mChildren.begin(), mChildren.end(), [&](const auto& c) { return c.get() == &child; });
    if (found == mChildren.end()) return;
    (*found)->mParent = nullptr;
    mChildren.erase(found);
}

std::shared_ptr<AppDisplayObject> AppDisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return mChildren[static_cast<std::size_t>(index)];
}

void AppDisplayObjectContainer::announceAddedToStage(AppDisplayObject& object) {
    object.dispatchEventWith("addedToStage");
    if (auto* container = dynamic_cast<AppDisplayObjectContainer*>(&object)) {
        // A copy, so listeners that change the children don't break the loop.
        std::vector<std::shared_ptr<AppDisplayObject>> children = container->mChildren;
        for (auto& child : children) announceAddedToStage(*child);
    }
}
