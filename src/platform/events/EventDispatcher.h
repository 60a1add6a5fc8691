#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "events/Event.h"

// Identifies one registration of a listener; unique over the whole run.
using ListenerId = std::uint64_t;

// Keeps listeners by event type and calls them in the order they were added. Each dispatch
// runs over a snapshot of the listeners, so a listener may add or remove listeners (itself
// included): one added during a dispatch is not called by it, one removed and not yet called
// is not called.
class EventDispatcher {
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher() = default;

    ListenerId addEventListener(const std::string& type, std::function<void(Event&)> listener);
    void removeEventListener(const std::string& type, ListenerId id);
    // Every listener of the type, or every listener at all when type is empty.
    void removeEventListeners(const std::string& type = "");
    bool hasEventListener(const std::string& type) const;

    // Runs the listeners of this dispatcher. A display object overrides this to bubble the
    // event up its parents when event.bubbles().
    virtual void dispatchEvent(Event& event);
    void dispatchEventWith(const std::string& type, bool bubbles = false, std::any data = {});

protected:
    // Marks the event as dispatched from here (target, cleared stop flags).
    static void beginDispatch(Event& event, EventDispatcher* target);
    // Calls this dispatcher's listeners for the event with currentTarget = this. Touches no
    // member of this dispatcher after a listener has run, so a listener may destroy it.
    void invokeListeners(Event& event);

private:
    struct Listener {
        std::string type;
        ListenerId id;
        std::function<void(Event&)> fn;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Listener>> mListeners;
};
