#pragma once
#include <cstdint>
#include <memory>

#include "platform/events/EventDispatcher.h"

// A repeating timer that dispatches "timer" from the event loop every delayMs milliseconds,
// repeatCount times (0: for ever). When the loop runs late, it fires once for every period
// that has elapsed, so a count of firings follows elapsed time. Hold it in a shared_ptr if a
// "timer" listener may drop the last reference to it.
class Timer : public EventDispatcher, public std::enable_shared_from_this<Timer> {
public:
    explicit Timer(double delayMs, int repeatCount = 0);
    ~Timer() override;

    void start();
    void stop();
    // Stops and sets currentCount back to 0.
    void reset();

    bool running() const { return mRunning; }
    int currentCount() const { return mCurrentCount; }
    double delay() const { return mDelay; }
    int repeatCount() const { return mRepeatCount; }

private:
    friend class Scheduler;
    void fire();

    double mDelay;
    int mRepeatCount;
    int mCurrentCount = 0;
    bool mRunning = false;
    double mStartMs = 0;   // when the current run started; due times are counted from it
    int mPeriods = 0;      // periods elapsed since mStartMs
    double mNextDue = 0;
    std::uint64_t mSequence = 0;
    std::uint64_t mStartTurn = 0;
};
