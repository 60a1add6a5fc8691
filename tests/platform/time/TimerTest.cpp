#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "harness/ManualClock.h"
#include "platform/time/OneShotTimer.h"
#include "platform/time/ScheduledCall.h"
#include "platform/time/Timer.h"
#include "harness/Harness.h"

TEST(OneShotTimer, ZeroDelayRunsOnALaterTurnNeverInsideTheCaller) {
    Harness harness;
    std::vector<std::string> order;
    OneShotTimer::delay(
        Callback<>::unowned([&] {
            order.push_back("first");
            // Scheduled from a callback: waits for the turn after.
            OneShotTimer::delay(Callback<>::unowned([&] { order.push_back("second"); }), 0);
        }),
        0);
    order.push_back("caller");

    harness.turn();
    EXPECT_EQ(order, (std::vector<std::string>{"caller", "first"}));
    harness.turn();
    EXPECT_EQ(order, (std::vector<std::string>{"caller", "first", "second"}));
}

TEST(OneShotTimer, WaitsForItsDelayAndRunsOnce) {
    Harness harness;
    int runs = 0;
    OneShotTimer::delay(Callback<>::unowned([&] { ++runs; }), 50);
    harness.advanceFrames(1);  // 33 ms
    EXPECT_EQ(runs, 0);
    harness.advanceFrames(1);  // 67 ms
    EXPECT_EQ(runs, 1);
    harness.advanceFrames(5);
    EXPECT_EQ(runs, 1);
}

// A kept handle's call runs once; a cancelled one, or one whose handle was let go, never does.
TEST(ScheduledCall, RunsOnlyWhileItsHandleIsKept) {
    Harness harness;
    std::vector<std::string> ran;
    ScheduledCall kept([&] { ran.push_back("kept"); }, 0);
    ScheduledCall moved = ScheduledCall([&] { ran.push_back("moved"); }, 0);
    ScheduledCall cancelled([&] { ran.push_back("cancelled"); }, 0);
    cancelled.cancel();
    { ScheduledCall dropped([&] { ran.push_back("dropped"); }, 0); }
    ScheduledCall replaced([&] { ran.push_back("replaced"); }, 0);
    replaced = ScheduledCall([&] { ran.push_back("replacement"); }, 0);
    harness.advanceFrames(2);
    EXPECT_EQ(ran, (std::vector<std::string>{"kept", "moved", "replacement"}));
    kept.cancel();  // after its run: nothing to drop
}

TEST(Timer, GameClockTimerCountsElapsedPeriodsAgainstFrames) {
    Harness harness;
    Timer timer(1000.0 / 30, 0);
    std::vector<int> firedOnTurn;
    int turn = 0;
    timer.addEventListener("timer", Listener::unowned([&](Event&) { firedOnTurn.push_back(turn); }));
    timer.start();
    EXPECT_TRUE(timer.running());

    for (turn = 1; turn <= 30; ++turn) harness.advanceFrames(1);
    EXPECT_EQ(timer.currentCount(), 30);  // one firing per frame, none lost to rounding

    // The loop stalls for 100 ms: the three periods all fire in the next turn.
    firedOnTurn.clear();
    harness.clock().advance(100);
    harness.turn();
    EXPECT_EQ(firedOnTurn.size(), 3u);
    EXPECT_EQ(timer.currentCount(), 33);

    // Ten seconds of frames later the count still follows the time.
    harness.advanceTime(10000);
    EXPECT_EQ(timer.currentCount(), 333);
}

TEST(Timer, StopsAfterItsRepeatCountAndCanBeStoppedOrResetFromItsListener) {
    Harness harness;
    Timer limited(100, 3);
    limited.start();
    harness.advanceTime(1000);
    EXPECT_EQ(limited.currentCount(), 3);
    EXPECT_FALSE(limited.running());

    Timer stopping(100);
    stopping.addEventListener("timer", Listener::unowned([&](Event&) {
        if (stopping.currentCount() == 2) stopping.stop();
    }));
    stopping.start();
    harness.clock().advance(1000);  // ten periods due in one turn
    harness.turn();
    EXPECT_EQ(stopping.currentCount(), 2);

    stopping.reset();
    EXPECT_EQ(stopping.currentCount(), 0);
    stopping.start();  // counts afresh from now
    harness.advanceTime(150);
    EXPECT_EQ(stopping.currentCount(), 1);
}

TEST(Timer, TimerReleasedByItsOwnListenerIsNotTouchedAgain) {
    Harness harness;
    auto timer = std::make_shared<Timer>(10);
    int fired = 0;
    timer->addEventListener("timer", Listener::unowned([&](Event&) {
        ++fired;
        timer.reset();  // the last owner lets go while the timer dispatches
    }));
    timer->start();
    harness.clock().advance(100);
    harness.turn();
    harness.advanceFrames(3);
    EXPECT_EQ(fired, 1);
}
