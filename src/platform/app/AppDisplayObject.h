#pragma once
#include <memory>

#include "platform/events/EventDispatcher.h"

class AppDisplayObjectContainer;
class AppStage;

// A node of the window's own display list (not the GPU tree): the start-up puts its document
// object on it. Held by shared_ptr; the parent link does not own.
class AppDisplayObject : public EventDispatcher, public std::enable_shared_from_this<AppDisplayObject> {
public:
    AppDisplayObjectContainer* parent() const { return mParent; }
    // The window stage this object is on, or null.
    virtual AppStage* stage();

private:
    friend class AppDisplayObjectContainer;
    AppDisplayObjectContainer* mParent = nullptr;
};
