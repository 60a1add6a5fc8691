#pragma once
#include <optional>
#include <vector>

#include "platform/events/Event.h"
#include "platform/display/Touch.h"

// "touch": dispatched (bubbling) on the target of a touch that changed, with the touches the
// stage knows of at that moment.
class TouchEvent : public Event {
public:
    TouchEvent(const std::string& type, std::vector<Touch> touches, bool bubbles = true)
        : Event(type, bubbles), mTouches(std::move(touches)) {}

    const std::vector<Touch>& touches() const { return mTouches; }
    // Touches whose target is `target` or lies inside it, optionally only those in `phase`.
    std::vector<Touch> getTouches(const DisplayObject* target, std::optional<TouchPhase> phase = std::nullopt) const;
    // The first of those, if any.
    std::optional<Touch> getTouch(const DisplayObject* target, std::optional<TouchPhase> phase = std::nullopt) const;

private:
    std::vector<Touch> mTouches;
};
