/*
 * Ties one Scheduler call id to a move-only handle: moving hands the id over and leaves 0 behind
 * in the source.
 */
#include "platform/time/ScheduledCall.h"

#include <utility>

#include "platform/time/Scheduler.h"

ScheduledCall::ScheduledCall(std::function<void()> fn, double delayMs)
    : mCall(Scheduler::instance().delay(std::move(fn), delayMs)) {}

ScheduledCall::ScheduledCall(ScheduledCall&& other) noexcept : mCall(std::exchange(other.mCall, 0)) {}

ScheduledCall& ScheduledCall::operator=(ScheduledCall&& other) noexcept {
    if (this != &other) {
        // The call this handle held before is dropped here, so it cannot run later.
        cancel();
        mCall = std::exchange(other.mCall, 0);
    }
    return *this;
}

void ScheduledCall::cancel() {
    if (mCall != 0) Scheduler::instance().cancel(std::exchange(mCall, 0));
}
