#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/IAnimatable.h"
#include "platform/animation/Transitions.h"
#include "platform/events/Callback.h"

class DisplayObject;

// Moves properties of a display object from their values when the tween starts (after its
// delay) to end values over `time` seconds along a named transition. The target may be null:
// such a tween only counts time and calls onUpdate/onComplete.
class Tween : public IAnimatable {
public:
    // Throws std::invalid_argument for an unknown transition.
    Tween(std::shared_ptr<DisplayObject> target, double time, const std::string& transition = "linear");

    // Properties: "x", "y", "scaleX", "scaleY", "alpha", "rotation", "pivotX", "pivotY",
    // "width", "height". Another name, or a null target, throws std::invalid_argument.
    void animate(const std::string& property, double endValue);
    void moveTo(double x, double y);
    void scaleTo(double factor);  // both scales
    void fadeTo(double alpha);
    void rotateTo(double angle);  // straight to the angle, not the shortest way round

    void advanceTime(double time) override;
    // The last run has ended.
    bool isComplete() const override { return mComplete; }
    bool isEndless() const override { return mRepeatCount == 0; }
    const DisplayObject* animationTarget() const override { return mTarget.get(); }

    const std::shared_ptr<DisplayObject>& target() const { return mTarget; }
    double totalTime() const { return mTotalTime; }
    // Time into the current run; negative while waiting for the delay or a repeat delay.
    double currentTime() const { return mCurrentTime; }
    // The transition's output for the current run (reverse runs go from 1 back to 0).
    double progress() const { return mProgress; }

    double delay() const { return mDelay; }
    void setDelay(double delay);
    // Runs still to play, the current one included; 0 repeats for ever.
    int repeatCount() const { return mRepeatCount; }
    void setRepeatCount(int count) { mRepeatCount = count; }
    double repeatDelay() const { return mRepeatDelay; }
    void setRepeatDelay(double delay) { mRepeatDelay = delay; }
    // Every second run plays backwards.
    bool reverse() const { return mReverse; }
    void setReverse(bool reverse) { mReverse = reverse; }

    // Both are let go once the tween is complete, so a strong hold on an owner ends with it.
    // An owner that keeps its tween in a field should keep it weakly, or the two hold each
    // other until the tween completes (for ever, if it never does).
    void setOnUpdate(Callback<> fn) { mOnUpdate = std::move(fn); }
    void setOnComplete(Callback<> fn) { mOnComplete = std::move(fn); }

private:
    struct Property {
        double (DisplayObject::*get)() const;
        void (DisplayObject::*set)(double);
        double start;
        double end;
    };
    void addProperty(const std::string& property, double endValue);
    // Advances within the current run; returns the time left over past its end.
    double step(double time);

    std::shared_ptr<DisplayObject> mTarget;
    Transitions::Function mTransition;
    std::vector<Property> mProperties;
    double mTotalTime;
    double mCurrentTime = 0;
    double mProgress = 0;
    double mDelay = 0;
    double mRepeatDelay = 0;
    int mRepeatCount = 1;
    int mCurrentCycle = -1;  // -1 until the first run starts
    bool mReverse = false;
    bool mComplete = false;
    Callback<> mOnUpdate;
    Callback<> mOnComplete;
};
