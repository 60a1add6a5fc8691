/*
 * Animates named properties of a target through member-function pointers taken from a fixed table.
 * advanceTime splits time into steps that each end no later than a run's end. Each step eases the
 * run's time ratio, sets every property between its start and end, and calls onUpdate. At a run's
 * end, the next repeat waits for its delay, or the tween completes.
 */
#include "platform/animation/Tween.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/display/DisplayObject.h"

namespace {
struct Accessor {
    const char* name;
    double (DisplayObject::*get)() const;
    void (DisplayObject::*set)(double);
};

const Accessor kAccessors[] = {
    {"x", &DisplayObject::x, &DisplayObject::setX},
    {"y", &DisplayObject::y, &DisplayObject::setY},
    {"scaleX", &DisplayObject::scaleX, &DisplayObject::setScaleX},
    {"scaleY", &DisplayObject::scaleY, &DisplayObject::setScaleY},
    {"alpha", &DisplayObject::alpha, &DisplayObject::setAlpha},
    {"rotation", &DisplayObject::rotation, &DisplayObject::setRotation},
    {"pivotX", &DisplayObject::pivotX, &DisplayObject::setPivotX},
    {"pivotY", &DisplayObject::pivotY, &DisplayObject::setPivotY},
    {"width", &DisplayObject::width, &DisplayObject::setWidth},
    {"height", &DisplayObject::height, &DisplayObject::setHeight},
};

// NaN marks a start value not read yet, since any real number could be a start.
constexpr double kUnread = std::numeric_limits<double>::quiet_NaN();
}  // namespace

Tween::Tween(std::shared_ptr<DisplayObject> target, double time, const std::string& transition)
    : mTarget(std::move(target)), mTransition(Transitions::getTransition(transition)), mTotalTime(time > 0 ? time : 0) {}

void Tween::addProperty(const std::string& property, double endValue) {
    if (!mTarget) throw std::invalid_argument("Tween: no target to animate " + property);
    for (const Accessor& a : kAccessors) {
        if (property == a.name) {
            mProperties.push_back(Property{a.get, a.set, kUnread, endValue});
            return;
        }
    }
    throw std::invalid_argument("Tween: unknown property " + property);
}

void Tween::animate(const std::string& property, double endValue) { addProperty(property, endValue); }

void Tween::moveTo(double x, double y) {
    addProperty("x", x);
    addProperty("y", y);
}

void Tween::scaleTo(double factor) {
    addProperty("scaleX", factor);
    addProperty("scaleY", factor);
}

void Tween::fadeTo(double alpha) { addProperty("alpha", alpha); }

void Tween::rotateTo(double angle) { addProperty("rotation", angle); }

void Tween::setDelay(double delay) {
    // The delay is the wait before time 0 of the first run.
    mCurrentTime = mCurrentTime + mDelay - delay;
    mDelay = delay;
}

void Tween::advanceTime(double time) {
    // A long step may finish a run and go on into the next ones.
    while (time > 0 && !mComplete) time = step(time);
}

double Tween::step(double time) {
    double previousTime = mCurrentTime;
    double restTime = mTotalTime - mCurrentTime;
    // With a 1 s run at 0.8 and a step of 0.5, 0.2 ends the run and 0.3 carries over.
    double carryOver = time > restTime ? time - restTime : 0;
    mCurrentTime += time;

    if (mCurrentTime < 0 || (mCurrentTime == 0 && mTotalTime > 0)) return 0;  // still waiting for a delay
    if (mCurrentTime > mTotalTime) mCurrentTime = mTotalTime;

    if (mCurrentCycle < 0) mCurrentCycle = 0;

    double ratio = mTotalTime > 0 ? mCurrentTime / mTotalTime : 1;
    bool reversed = mReverse && mCurrentCycle % 2 == 1;
    mProgress = mTransition(reversed ? 1 - ratio : ratio);
    if (mTarget) {
        DisplayObject& target = *mTarget;
        for (Property& p : mProperties) {
            // Read once, on the first step that acts; later runs reuse that same start.
            if (std::isnan(p.start)) p.start = (target.*p.get)();  // read when the run starts
            (target.*p.set)(p.start + (p.end - p.start) * mProgress);
        }
    }
    if (mOnUpdate) {
        auto onUpdate = mOnUpdate;  // the callback may replace itself
        onUpdate();
    }

    // A run ends once, as the time crosses its end; a run of no length ends on every step that
    // reaches it.
    if ((previousTime < mTotalTime || mTotalTime == 0) && mCurrentTime >= mTotalTime) {
        if (mRepeatCount != 1) {
            // The next run begins after the repeat delay; a count of 0 is never lowered, so it
            // repeats for ever.
            mCurrentTime = -mRepeatDelay;
            ++mCurrentCycle;
            if (mRepeatCount > 1) --mRepeatCount;
            // An endless run of no length would repeat for ever within one step.
            if (mTotalTime == 0 && mRepeatDelay <= 0) return 0;
        } else {
            mComplete = true;
            // Both callbacks are cleared before onComplete runs, so any it sets anew are kept.
            Callback<> onComplete = std::move(mOnComplete);
            mOnComplete = nullptr;
            mOnUpdate = nullptr;
            if (onComplete) onComplete();
        }
    }
    return carryOver;
}
