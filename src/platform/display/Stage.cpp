/*
 * The root of the display tree, measured in stage units. It routes touches and frame events into
 * the tree. `processTouch` keeps live touches in a map by id. Only "began" enters a touch into the
 * map and fixes its target. Later phases update that entry, and "ended" removes it. Each call
 * builds one event that lists every live touch and dispatches it on the changed touch's target.
 */
#include "platform/display/Stage.h"

#include "platform/events/EnterFrameEvent.h"
#include "platform/display/TouchEvent.h"

Stage::Stage(double width, double height, std::uint32_t color)
    : mStageWidth(width), mStageHeight(height), mColor(color) {}

// A hidden or untouchable stage reports nothing, even for points inside its rectangle.
DisplayObject* Stage::hitTest(const Point& stagePoint) {
    if (!visible() || !touchable()) return nullptr;
    if (DisplayObject* hit = DisplayObjectContainer::hitTest(stagePoint)) return hit;
    // Children come first. For example, on an 800×600 stage, (900, 10) over no child gives null
    // and (10, 10) gives the stage.
    return Rectangle(0, 0, mStageWidth, mStageHeight).contains(stagePoint.x, stagePoint.y) ? this : nullptr;
}

void Stage::broadcastEnterFrame(double passedTime) {
    EnterFrameEvent event(passedTime);
    broadcastEvent(event);
}

// The null deleter-less alias shares no ownership. The returned pointer is valid only while the
// object itself lives.
std::shared_ptr<DisplayObject> Stage::sharedOf(DisplayObject* object) {
    if (!object) return nullptr;
    if (auto shared = object->weak_from_this().lock()) return shared;
    // An object not held by a shared_ptr (a stage made on the stack): refer to it without owning.
    return std::shared_ptr<DisplayObject>(std::shared_ptr<DisplayObject>(), object);
}

void Stage::processTouch(int id, TouchPhase phase, double stageX, double stageY) {
    Touch changed(id, phase, stageX, stageY, nullptr);
    // "hover" is hit-tested each time but never stored, so a hover has no later phases.
    if (phase == TouchPhase::Began || phase == TouchPhase::Hover) {
        changed = Touch(id, phase, stageX, stageY, sharedOf(hitTest(Point(stageX, stageY))));
        // A "began" for an id that never ended replaces the old touch, and with it the old target.
        if (phase == TouchPhase::Began) mTouches.insert_or_assign(id, changed);
    } else {
        auto it = mTouches.find(id);
        // Phases after "began" for an id not in the map are dropped.
        if (it == mTouches.end()) return;
        it->second.setPhase(phase);
        it->second.setPosition(stageX, stageY);
        changed = it->second;
        // The entry is erased only after it is copied into `changed`, so the "ended" event still
        // carries it.
        if (phase == TouchPhase::Ended) mTouches.erase(it);
    }

    // Other live touches go in as copies marked Stationary, and the stored ones keep their phase.
    // The changed touch goes last.
    std::vector<Touch> touches;
    for (const auto& [otherId, touch] : mTouches) {
        if (otherId == id) continue;
        touches.push_back(touch);
        touches.back().setPhase(TouchPhase::Stationary);
    }
    touches.push_back(changed);
    // A touch with no target, such as one that began outside the stage, raises no event. A "began"
    // without a target still stays in the map until it ends.
    if (!changed.target()) return;
    TouchEvent event("touch", std::move(touches));
    auto target = changed.targetPtr();
    target->dispatchEvent(event);
}
