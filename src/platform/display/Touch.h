#pragma once
#include <memory>

#include "platform/events/TouchPhase.h"
#include "platform/geom/Point.h"

class DisplayObject;

// One finger or the mouse, in stage coordinates. The target is the object the touch began on
// (or, for a hover, the object under it) and is kept alive by the touch.
class Touch {
public:
    Touch(int id, TouchPhase phase, double globalX, double globalY, std::shared_ptr<DisplayObject> target)
        : mId(id), mPhase(phase), mGlobalX(globalX), mGlobalY(globalY), mTarget(std::move(target)) {}

    int id() const { return mId; }
    TouchPhase phase() const { return mPhase; }
    double globalX() const { return mGlobalX; }
    double globalY() const { return mGlobalY; }
    DisplayObject* target() const { return mTarget.get(); }
    const std::shared_ptr<DisplayObject>& targetPtr() const { return mTarget; }

    // The touch position in the coordinate space of `space` (stage coordinates for null).
    Point getLocation(const DisplayObject* space) const;

    void setPhase(TouchPhase phase) { mPhase = phase; }
    void setPosition(double globalX, double globalY) {
        mGlobalX = globalX;
        mGlobalY = globalY;
    }

private:
    int mId;
    TouchPhase mPhase;
    double mGlobalX, mGlobalY;
    std::shared_ptr<DisplayObject> mTarget;
};
