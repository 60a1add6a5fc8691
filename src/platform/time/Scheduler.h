#pragma once
#include <cstdint>
#include <functional>
#include <vector>

class Clock;
class Timer;

// The loop's queue of delayed calls and running timers. Everything runs on the main thread,
// from Application::turn, earliest due first; whatever is scheduled during a turn waits at
// least for the next one, so a zero delay never runs inside its caller.
class Scheduler {
public:
    static Scheduler& instance();

    // The clock the delays are measured on; null stops time at 0 (no loop yet).
    void setClock(Clock* clock) { mClock = clock; }
    double nowMs() const;

    // Returns the call's id, for cancel (ScheduledCall holds one).
    std::uint64_t delay(std::function<void()> fn, double delayMs);
    // Drops the call if it has not run yet.
    void cancel(std::uint64_t call);
    void add(Timer* timer);
    void remove(Timer* timer);

    // A new turn of the loop begins: what was scheduled before it becomes eligible.
    void beginTurn() { ++mTurn; }
    std::uint64_t turn() const { return mTurn; }
    // Runs every eligible call and timer firing due at nowMs; a late repeating timer fires once
    // for every period that has elapsed.
    void runDue(double nowMs);

    // Whether a call is due by nowMs (one scheduled with no delay, or a late one).
    bool hasCallDueBy(double nowMs) const;

    // Drops every pending call and stops every timer (the loop is going away).
    void clear();
    std::size_t pendingCalls() const { return mCalls.size(); }

    std::uint64_t nextSequence() { return ++mSequence; }

private:
    struct Call {
        double due;
        std::uint64_t sequence;
        std::uint64_t turn;
        std::function<void()> fn;
    };

    Clock* mClock = nullptr;
    std::uint64_t mTurn = 0;
    std::uint64_t mSequence = 0;
    std::vector<Call> mCalls;
    std::vector<Timer*> mTimers;
};
