#include "platform/time/Scheduler.h"

#include <algorithm>

#include "platform/time/Clock.h"
#include "platform/time/Timer.h"

// Due times are sums of fractional milliseconds: allow for rounding when comparing with now.
static constexpr double kEpsilonMs = 1e-6;

Scheduler& Scheduler::instance() {
    static Scheduler scheduler;
    return scheduler;
}

double Scheduler::nowMs() const { return mClock ? mClock->nowMs() : 0.0; }

std::uint64_t Scheduler::delay(std::function<void()> fn, double delayMs) {
    mCalls.push_back(Call{nowMs() + std::max(delayMs, 0.0), nextSequence(), mTurn, std::move(fn)});
    return mCalls.back().sequence;
}

void Scheduler::cancel(std::uint64_t call) {
    // Released outside the member: the call's captures may schedule again as they go.
    std::function<void()> dropped;
    auto found = std::find_if(mCalls.begin(), mCalls.end(), [&](const Call& c) { return c.sequence == call; });
    if (found == mCalls.end()) return;
    dropped = std::move(found->fn);
    mCalls.erase(found);
}

void Scheduler::add(Timer* timer) {
    if (std::find(mTimers.begin(), mTimers.end(), timer) == mTimers.end()) mTimers.push_back(timer);
}

void Scheduler::remove(Timer* timer) { std::erase(mTimers, timer); }

void Scheduler::runDue(double nowMs) {
    const double limit = nowMs + kEpsilonMs;
    // Each step looks again for the earliest eligible entry: a callback may have added,
    // stopped or destroyed any of them.
    for (;;) {
        std::size_t callIndex = mCalls.size();
        Timer* bestTimer = nullptr;
        double bestDue = limit;
        std::uint64_t bestSequence = UINT64_MAX;
        auto better = [&](double due, std::uint64_t sequence) {
            return due < bestDue || (due == bestDue && sequence < bestSequence);
        };
        for (std::size_t i = 0; i < mCalls.size(); ++i) {
            const Call& call = mCalls[i];
            if (call.turn >= mTurn || !better(call.due, call.sequence)) continue;
            callIndex = i;
            bestDue = call.due;
            bestSequence = call.sequence;
        }
        for (Timer* timer : mTimers) {
            if (timer->mStartTurn >= mTurn || !better(timer->mNextDue, timer->mSequence)) continue;
            bestTimer = timer;
            bestDue = timer->mNextDue;
            bestSequence = timer->mSequence;
        }
        if (bestTimer) {
            bestTimer->fire();
        } else if (callIndex < mCalls.size()) {
            std::function<void()> fn = std::move(mCalls[callIndex].fn);
            mCalls.erase(mCalls.begin() + static_cast<std::ptrdiff_t>(callIndex));
            fn();
        } else {
            return;
        }
    }
}

bool Scheduler::hasCallDueBy(double nowMs) const {
    return std::any_of(mCalls.begin(), mCalls.end(), [&](const Call& call) { return call.due <= nowMs + kEpsilonMs; });
}

void Scheduler::clear() {
    std::vector<Timer*> timers = mTimers;
    for (Timer* timer : timers) timer->stop();
    // Released outside the member: a callback's captures may schedule again as they go.
    std::vector<Call> calls;
    calls.swap(mCalls);
}
