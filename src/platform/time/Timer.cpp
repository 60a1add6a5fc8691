#include "platform/time/Timer.h"

#include <algorithm>

#include "platform/time/Scheduler.h"

// A zero delay would make a late repeating timer fire without end in one turn.
static constexpr double kMinimumDelayMs = 1.0;

Timer::Timer(double delayMs, int repeatCount)
    : mDelay(std::max(delayMs, kMinimumDelayMs)), mRepeatCount(std::max(repeatCount, 0)) {}

Timer::~Timer() {
    if (mRunning) Scheduler::instance().remove(this);
}

void Timer::start() {
    if (mRunning) return;
    Scheduler& scheduler = Scheduler::instance();
    mRunning = true;
    mStartMs = scheduler.nowMs();
    mPeriods = 1;
    mNextDue = mStartMs + mDelay;
    mSequence = scheduler.nextSequence();
    mStartTurn = scheduler.turn();
    scheduler.add(this);
}

void Timer::stop() {
    if (!mRunning) return;
    mRunning = false;
    Scheduler::instance().remove(this);
}

void Timer::reset() {
    stop();
    mCurrentCount = 0;
}

void Timer::fire() {
    // Keeps the timer alive through its listeners when it is shared.
    std::shared_ptr<Timer> keep = weak_from_this().lock();
    ++mCurrentCount;
    // Multiplying instead of adding keeps the due times from drifting over a long run.
    ++mPeriods;
    mNextDue = mStartMs + mDelay * mPeriods;
    mSequence = Scheduler::instance().nextSequence();
    dispatchEventWith("timer");
    if (mRunning && mRepeatCount > 0 && mCurrentCount >= mRepeatCount) stop();
}
