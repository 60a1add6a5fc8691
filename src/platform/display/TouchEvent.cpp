/*
 * Filters the event's touches by phase and by target. A touch matches when the given object is its
 * target or an ancestor of that target, and getTouch keeps only the first match in the event's own
 * order.
 */
#include "platform/display/TouchEvent.h"

#include "platform/display/DisplayObjectContainer.h"

std::vector<Touch> TouchEvent::getTouches(const DisplayObject* target, std::optional<TouchPhase> phase) const {
    std::vector<Touch> result;
    for (const Touch& t : mTouches) {
        if (phase && t.phase() != *phase) continue;
        // Walks up through parent() from the touch's target. A touch with no target, or a null
        // `target` argument, never matches.
        for (const DisplayObject* o = t.target(); o; o = o->parent()) {
            if (o == target) {
                result.push_back(t);
                break;
            }
        }
    }
    return result;
}

std::optional<Touch> TouchEvent::getTouch(const DisplayObject* target, std::optional<TouchPhase> phase) const {
    std::vector<Touch> touches = getTouches(target, phase);
    if (touches.empty()) return std::nullopt;
    return touches.front();
}
