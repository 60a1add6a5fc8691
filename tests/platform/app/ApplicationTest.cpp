/*
 * Tests the application loop and the stage's behaviour in the app. Covered are display detection
 * from an injected environment lookup, frame pacing and zero-delay calls, and ending the loop on a
 * termination signal, including when the loop is stalled. The stage tests cover resize and full
 * screen, addedToStage propagation, uncaught-error routing, and a preloader that completes on a
 * later turn. Most tests drive the loop through the harness's exec or turn, and expect times that
 * are whole multiples of the 1/30 s frame.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/app/AppMovieClip.h"
#include "platform/app/AppSprite.h"
#include "platform/app/AssetLibrary.h"
#include "platform/time/Clock.h"
#include "platform/app/LibraryRegistry.h"
#include "platform/time/OneShotTimer.h"
#include "platform/app/Preloader.h"
#include "platform/time/Timer.h"
#include "harness/Harness.h"

TEST(Application, DisplayIsFoundOnlyWhereTheEnvironmentNamesOne) {
    struct Case {
        std::map<std::string, std::string> env;
        bool hasDisplay;
    };
    const Case cases[] = {
        {{{"DISPLAY", ":0"}}, true},
        {{{"WAYLAND_DISPLAY", "wayland-0"}}, true},
        {{{"SDL_VIDEODRIVER", "offscreen"}}, true},
        {{}, false},
        {{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, false},
        {{{"HOME", "/root"}, {"SDL_AUDIODRIVER", "dummy"}}, false},
    };
    for (const Case& c : cases) {
        // Stands in for the process environment so that each case's map drives displayProblem; a
        // name not in the map gives null.
        auto getenv = [&](const char* name) -> const char* {
            auto found = c.env.find(name);
            return found == c.env.end() ? nullptr : found->second.c_str();
        };
        const std::string problem = Application::displayProblem(getenv, "Verbolune");
        // An empty result means a display was found. Empty DISPLAY and WAYLAND_DISPLAY values
        // count as none, while SDL_VIDEODRIVER set to offscreen is accepted.
        if (c.hasDisplay) {
            EXPECT_EQ(problem, "");
        } else {
            EXPECT_NE(problem.find("no display"), std::string::npos);
            EXPECT_NE(problem.find("Verbolune"), std::string::npos);
        }
    }
}

TEST(Application, ExecRunsFramesAtTheFrameRateUntilTheWindowIsClosed) {
    Harness harness;
    int frames = 0;
    harness.appStage().addEventListener("resize", Listener::unowned([](Event&) {}));
    // Fires once every 1000 / 30 ms, so frames counts the frame-paced turns.
    Timer counter(1000.0 / 30);
    counter.addEventListener("timer", Listener::unowned([&](Event&) { ++frames; }));
    counter.start();
    OneShotTimer::delay(
        Callback<>::unowned([] {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }),
        1000);
    EXPECT_EQ(harness.app().exec(), 0);
    // The quit arrives on the turn after the 1 s call: about 31 frames of 1/30 s have passed.
    EXPECT_NEAR(harness.clock().nowMs(), 1000 + 1000.0 / 30, 1e-6);
    // 31 frames × 1000 / 30 ms = 1033.33 ms, the time the clock must show above.
    EXPECT_EQ(frames, 31);
}

// A turn that leaves a zero-delay call behind is followed by the next at once, not a frame
// later; the frames after it keep their pace.
TEST(Application, ZeroDelayCallsRunOnTheNextTurnWithoutWaitingAFrame) {
    Harness harness;
    std::vector<double> at;
    Clock& clock = harness.app().clock();
    OneShotTimer::delay(Callback<>::unowned([&] {
                            at.push_back(clock.nowMs());
                            OneShotTimer::delay(Callback<>::unowned([&] { at.push_back(clock.nowMs()); }), 0);
                        }),
                        0);
    OneShotTimer::delay(Callback<>::unowned([&] {
                            at.push_back(clock.nowMs());
                            SDL_Event quit{};
                            quit.type = SDL_QUIT;
                            SDL_PushEvent(&quit);
                        }),
                        50);
    EXPECT_EQ(harness.app().exec(), 0);
    ASSERT_EQ(at.size(), 3u);
    // Both zero-delay calls run at time 0, including the one scheduled from inside the first,
    // before any frame time passes.
    EXPECT_EQ(at[0], 0);
    EXPECT_EQ(at[1], 0);
    EXPECT_NEAR(at[2], 2000.0 / 30, 1e-6);  // the first frame-paced turn at or after 50 ms
}

// A termination request ends the loop after its turn, cleanly; a loop that does not come round
// (a long load, a stall) is ended by the request all the same, within a few seconds.
TEST(Application, ATerminationRequestEndsTheLoopWithZero) {
    Harness harness;
    // SIGTERM raised from a callback must make exec return 0 rather than kill the process.
    OneShotTimer::delay(Callback<>::unowned([] { std::raise(SIGTERM); }), 100);
    EXPECT_EQ(harness.app().exec(), 0);
}

TEST(ApplicationDeathTest, ATerminationRequestEndsAStalledLoop) {
    // With the threadsafe style, the child re-executes the test binary and runs only this test,
    // instead of forking the parent's current state.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            Harness harness;
            OneShotTimer::delay(Callback<>::unowned([] {
                                    // The callback blocks for 20 s after the request, so the loop
                                    // never turns again. The test expects the child to be killed
                                    // by SIGTERM first, and reaching _Exit(0) would fail it.
                                    std::raise(SIGTERM);
                                    sleep(20);
                                    std::_Exit(0);
                                }),
                                0);
            harness.app().exec();
        },
        testing::KilledBySignal(SIGTERM), "");
}

TEST(AppStage, ResizeFollowsEveryChangeOfTheClientSizeFullScreenIncluded) {
    Harness harness(900, 900);
    AppStage& stage = harness.appStage();
    std::vector<std::pair<int, int>> sizes;
    stage.addEventListener("resize", Listener::unowned([&](Event&) { sizes.emplace_back(stage.stageWidth(), stage.stageHeight()); }));

    harness.resize(1366, 768);
    harness.resize(1366, 768);  // no change, no event
    ASSERT_EQ(sizes, (std::vector<std::pair<int, int>>{{1366, 768}}));

    SDL_Rect desktop;
    ASSERT_EQ(SDL_GetDisplayBounds(0, &desktop), 0);
    ASSERT_NE(desktop.w, 1366);  // else the switch below would change nothing
    stage.setDisplayState(StageDisplayState::FULL_SCREEN_INTERACTIVE);
    // The caller sees the new size at once, and the "resize" comes after it, from the loop.
    EXPECT_EQ(stage.stageWidth(), desktop.w);
    EXPECT_EQ(sizes.size(), 1u);
    // One loop pass delivers the deferred resize for the full-screen switch.
    harness.turn();
    EXPECT_EQ(stage.displayState(), StageDisplayState::FULL_SCREEN_INTERACTIVE);
    ASSERT_EQ(sizes.size(), 2u);
    EXPECT_EQ(sizes[1], std::make_pair(desktop.w, desktop.h));

    stage.setDisplayState(StageDisplayState::NORMAL);
    harness.turn();
    ASSERT_EQ(sizes.size(), 3u);
    // Leaving full screen restores the earlier 1366 x 768 client size, reported by a third resize
    // event.
    EXPECT_EQ(sizes[2], std::make_pair(1366, 768));
}

TEST(AppStage, AddedToStageReachesEveryObjectPutOnTheStageAndNoOther) {
    Harness harness;
    AppStage& stage = harness.appStage();
    // An empty stage returns null for index 0 instead of throwing.
    EXPECT_EQ(stage.getChildAt(0), nullptr);

    auto clip = std::make_shared<AppMovieClip>();
    auto document = std::make_shared<AppSprite>();
    std::vector<std::string> added;
    clip->addEventListener("addedToStage", Listener::unowned([&](Event&) { added.push_back("clip"); }));
    document->addEventListener("addedToStage", Listener::unowned([&](Event&) {
        added.push_back("document");
        EXPECT_EQ(document->stage(), &stage);
    }));

    clip->addChild(document);  // not on the stage yet
    EXPECT_TRUE(added.empty());
    EXPECT_EQ(document->stage(), nullptr);

    stage.addChild(clip);
    // Putting clip on the stage dispatches addedToStage to clip first and then to its child, and
    // the child already sees the stage set inside its listener.
    EXPECT_EQ(added, (std::vector<std::string>{"clip", "document"}));
    EXPECT_EQ(stage.getChildAt(0), clip);
    EXPECT_EQ(stage.numChildren(), 1);

    // Moving an object takes it from its former parent.
    stage.addChild(document);
    EXPECT_EQ(clip->numChildren(), 0);
    EXPECT_EQ(document->parent(), &stage);
}

TEST(AppStage, HandleErrorGoesToUncaughtErrorListenersOrIsThrownAgain) {
    Harness harness;
    AppStage& stage = harness.appStage();
    auto error = std::make_exception_ptr(std::runtime_error("broken start"));
    // With no uncaughtError listener, handleError throws the error back to its caller.
    EXPECT_THROW(stage.handleError(error), std::runtime_error);

    std::string seen;
    stage.addEventListener("uncaughtError", Listener::unowned([&](Event& event) {
        try {
            // The event data carries the std::exception_ptr, which is rethrown here to read its
            // message.
            std::rethrow_exception(std::any_cast<std::exception_ptr>(event.data()));
        } catch (const std::exception& e) {
            seen = e.what();
        }
    }));
    stage.handleError(error);
    EXPECT_EQ(seen, "broken start");
}

TEST(Preloader, CompletesOnALaterTurnWithItsLibrariesRegistered) {
    Harness harness;
    // The library registry is shared by all tests, so it is cleared on entry and again at the end.
    LibraryRegistry::clear();
    auto preloader = std::make_shared<Preloader>();
    int completed = 0;
    preloader->onComplete.add(Callback<>::unowned([&] {
        ++completed;
        EXPECT_NE(LibraryRegistry::getLibrary("default"), nullptr);
    }));
    preloader->addLibraryName("default");
    preloader->load();
    // load alone does not complete. Completion comes on the next turn, and three more frames do
    // not fire it again.
    EXPECT_EQ(completed, 0);
    harness.turn();
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(preloader->complete());
    harness.advanceFrames(3);
    EXPECT_EQ(completed, 1);
    LibraryRegistry::clear();
}
