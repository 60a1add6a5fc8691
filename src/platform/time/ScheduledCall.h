#pragma once
#include <cstdint>
#include <functional>

// A delayed call that its owner keeps: letting go of the handle, or cancel(), drops the call if
// it has not run yet. An object that schedules work on itself holds one, so the call can never
// outlive it.
class ScheduledCall {
public:
    ScheduledCall() = default;
    // Runs fn from the event loop after at least delayMs milliseconds, as Scheduler::delay.
    ScheduledCall(std::function<void()> fn, double delayMs);
    ~ScheduledCall() { cancel(); }
    ScheduledCall(ScheduledCall&& other) noexcept;
    ScheduledCall& operator=(ScheduledCall&& other) noexcept;
    ScheduledCall(const ScheduledCall&) = delete;
    ScheduledCall& operator=(const ScheduledCall&) = delete;

    void cancel();

private:
    std::uint64_t mCall = 0;  // 0: nothing to cancel
};
