/*
 * Keeps each listener as a shared Registration, so a dispatch's snapshot holds it after removal.
 * The removed flag then tells the snapshot loop to skip it.
 */
#include "platform/events/EventDispatcher.h"

#include <algorithm>

namespace {
// One counter for all dispatchers, starting at 1, so 0 is never issued.
ListenerId sNextListenerId = 1;
}

EventDispatcher::~EventDispatcher() {
    // Flags the registrations a running dispatch still holds, so it calls none of them after this
    // object is gone.
    for (const auto& l : mListeners) l->removed = true;
}

ListenerId EventDispatcher::addEventListener(const std::string& type, Listener listener) {
    ListenerId id = sNextListenerId++;
    mListeners.push_back(std::make_shared<Registration>(Registration{type, id, std::move(listener)}));
    return id;
}

void EventDispatcher::removeEventListener(const std::string& type, ListenerId id) {
    auto it = std::find_if(mListeners.begin(), mListeners.end(),
                           [&](const auto& l) { return l->id == id && l->type == type; });
    // An unknown id, or an id registered under another type, is ignored.
    if (it == mListeners.end()) return;
    (*it)->removed = true;
    mListeners.erase(it);
}

void EventDispatcher::removeEventListeners(const std::string& type) {
    std::erase_if(mListeners, [&](const auto& l) {
        if (!type.empty() && l->type != type) return false;
        l->removed = true;
        return true;
    });
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    return std::any_of(mListeners.begin(), mListeners.end(), [&](const auto& l) { return l->type == type; });
}

void EventDispatcher::beginDispatch(Event& event, EventDispatcher* target) {
    event.mTarget = target;
    // Cleared so an event object that is dispatched again is not stopped by a flag from its
    // earlier dispatch.
    event.mStopsPropagation = false;
    event.mStopsImmediatePropagation = false;
}

void EventDispatcher::dispatchEvent(Event& event) {
    beginDispatch(event, this);
    invokeListeners(event);
}

void EventDispatcher::dispatchEventWith(const std::string& type, bool bubbles, std::any data) {
    Event event(type, bubbles, std::move(data));
    dispatchEvent(event);
}

void EventDispatcher::invokeListeners(Event& event) {
    std::vector<std::shared_ptr<Registration>> snapshot;
    for (const auto& l : mListeners)
        if (l->type == event.type()) snapshot.push_back(l);
    if (snapshot.empty()) return;
    // Set only when a listener exists; otherwise currentTarget keeps its previous value.
    event.mCurrentTarget = this;
    for (const auto& l : snapshot) {
        // Catches removals made by earlier listeners in this same dispatch.
        if (l->removed) continue;
        l->fn(event);
        // stopPropagation alone does not end this loop; the remaining listeners here still run.
        if (event.stopsImmediatePropagation()) break;
    }
}
