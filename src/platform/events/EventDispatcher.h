#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/events/Callback.h"
#include "platform/events/Event.h"

// Identifies one registration of a listener; unique over the whole run.
using ListenerId = std::uint64_t;
// A listener says how it holds its owner (Callback.h): a dispatcher may outlive it.
using Listener = Callback<Event&>;

// Keeps listeners by event type and calls them in the order they were added. Each dispatch
// runs over a snapshot of the listeners, so a listener may add or remove listeners (itself
// included): one added during a dispatch is not called by it, one removed and not yet called
// is not called.
class EventDispatcher {
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    // A dispatch under way calls none of the listeners it has not reached yet.
    virtual ~EventDispatcher();

    ListenerId addEventListener(const std::string& type, Listener listener);
    // A member function of this dispatcher itself, taking Event& or the event's own class:
    // it lives and dies with the dispatcher, so it needs no hold.
    template <class Self, class E>
    ListenerId addEventListener(const std::string& type, void (Self::*method)(E&)) {
        static_assert(std::is_base_of_v<EventDispatcher, Self> && std::is_base_of_v<Event, E>);
        Self* self = dynamic_cast<Self*>(this);
        if (!self) throw std::logic_error("addEventListener: " + type + " listener of another class");
        return addEventListener(type, Listener::unowned([self, method](Event& e) { (self->*method)(static_cast<E&>(e)); }));
    }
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
    // member of this dispatcher after a listener has run, so a listener may destroy it; the
    // listeners after that one are then not called.
    void invokeListeners(Event& event);

private:
    struct Registration {
        std::string type;
        ListenerId id;
        Listener fn;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Registration>> mListeners;
};
