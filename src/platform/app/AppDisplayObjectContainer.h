#pragma once
#include <memory>
#include <vector>

#include "platform/app/AppDisplayObject.h"

class AppDisplayObjectContainer : public AppDisplayObject {
public:
    ~AppDisplayObjectContainer() override;

    // Takes the child from its former parent; when this container is on the stage, the child
    // and everything under it get "addedToStage".
    std::shared_ptr<AppDisplayObject> addChild(std::shared_ptr<AppDisplayObject> child);
    void removeChild(const AppDisplayObject& child);
    // Null when index is out of range.
    std::shared_ptr<AppDisplayObject> getChildAt(int index) const;
    int numChildren() const { return static_cast<int>(mChildren.size()); }

private:
    static void announceAddedToStage(AppDisplayObject& object);
    std::vector<std::shared_ptr<AppDisplayObject>> mChildren;
};
