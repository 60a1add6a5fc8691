/*
 * Tests of the cover screen on a booted game: where it sits, how its button pulses, and the tap
 * that slides the cover away and then asks for the book scene. clicks() counts recorded sounds
 * named with "ui click", so a test can tell how many taps were taken. The slide lasts about a
 * second, and only when it ends does changeEtat carry "scenes.GameScene". Once that scene is
 * shown, the cover is dropped. Leaving the book builds a new cover that starts slid out and slides
 * back, and a tap during that return reverses it from wherever it is.
 */
#include "harness/GameFixture.h"
#include "platform/animation/Juggler.h"
#include "harness/RecordingSoundBackend.h"
#include "platform/engine/StageEngine.h"
#include "platform/events/Event.h"

namespace {
// Counts every play recorded so far, not only new ones, so callers compare running totals.
int clicks(Harness& harness) {
    int count = 0;
    for (const auto& play : harness.sounds().plays())
        if (play.name.find("ui click") != std::string::npos) ++count;
    return count;
}
}  // namespace

TEST_F(GameFixture, CoverIsCentredAndItsButtonPulses) {
    boot();
    MainMenu& cover = menu();
    EXPECT_DOUBLE_EQ(cover.couverture->x(), 700);
    EXPECT_DOUBLE_EQ(cover.couverture->y(), 540);
    DisplayObject& button = coverButton();
    EXPECT_DOUBLE_EQ(button.x(), 360);
    EXPECT_DOUBLE_EQ(button.y(), 810);

    // The pulse is sampled at two points: a scale near 0.8 after 1000 ms and back near 1.0 after
    // 2000 ms.
    harness->advanceTime(1000);
    EXPECT_NEAR(button.scaleX(), 0.8, 0.01);
    harness->advanceTime(1000);
    EXPECT_NEAR(button.scaleX(), 1.0, 0.01);
}

TEST_F(GameFixture, TapOpensTheBookThenAsksForTheBookScene) {
    useProbeScene();
    boot();
    std::vector<std::string> requests;
    root().addEventListener("changeEtat", Listener::unowned([&](Event& e) { requests.push_back(std::any_cast<std::string>(e.data())); }));
    DisplayObject& button = coverButton();
    harness->advanceTime(300);
    const double pulsedScale = button.scaleX();

    harness->tap(1010, 540);
    EXPECT_EQ(clicks(*harness), 1);
    // 500 ms in, the slide is under way. The pulse is frozen at the scale it had, the button has
    // nearly faded, the cover is past 700, and no request has gone out yet.
    harness->advanceTime(500);
    EXPECT_DOUBLE_EQ(button.scaleX(), pulsedScale);  // the pulse stopped where it was
    EXPECT_NEAR(button.alpha(), 0, 0.05);
    EXPECT_GT(menu().couverture->x(), 700);
    EXPECT_TRUE(requests.empty());

    // At 1100 ms in total the slide has ended. Exactly one request has gone out, the probe scene
    // has replaced the cover, and no second click has sounded.
    harness->advanceTime(600);
    ASSERT_EQ(requests, std::vector<std::string>{"scenes.GameScene"});
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(root().mCurrentScene, probe);
    EXPECT_EQ(root().mMainMenu, nullptr);
    EXPECT_EQ(clicks(*harness), 1);
}

TEST_F(GameFixture, CoverSlidesExactly310UnitsInOneSecond) {
    boot();
    MainMenu& cover = menu();
    // With the book scene unregistered the cover survives the slide, so its end can be read: 700
    // plus 310 gives 1010 after 1000 ms.
    Interface::unregisterScene("scenes.GameScene");  // the cover stays once the slide ends
    harness->tap(1010, 540);
    harness->advanceTime(1000);
    EXPECT_DOUBLE_EQ(cover.couverture->x(), 1010);
    EXPECT_EQ(root().mMainMenu.get(), &cover);
}

TEST_F(GameFixture, PressWithoutReleaseDoesNothing) {
    useProbeScene();
    boot();
    harness->press(1010, 540);
    harness->advanceTime(2000);
    EXPECT_EQ(clicks(*harness), 0);
    // Two seconds after a press that never ends, the cover is still at 700 and no scene was built.
    EXPECT_DOUBLE_EQ(menu().couverture->x(), 700);
    EXPECT_EQ(probe, nullptr);
}

TEST_F(GameFixture, TwoTouchesEndingTogetherOpenTheBookOnce) {
    useProbeScene();
    boot();
    int requests = 0;
    root().addEventListener("changeEtat", Listener::unowned([&](Event&) { ++requests; }));
    StageEngine& engine = *harness->engine();
    Point a = harness->stageToWindow(900, 500);
    Point b = harness->stageToWindow(1100, 600);
    // Touches 1 and 2, converted from stage to window coordinates, begin and end interleaved. Two
    // touch ends must still give a single request.
    engine.touch(1, TouchPhase::Began, a.x, a.y);
    engine.touch(2, TouchPhase::Began, b.x, b.y);
    engine.touch(1, TouchPhase::Ended, a.x, a.y);
    engine.touch(2, TouchPhase::Ended, b.x, b.y);
    harness->advanceTime(1100);
    EXPECT_EQ(requests, 1);
    EXPECT_NE(probe, nullptr);
    EXPECT_GE(clicks(*harness), 1);
}

TEST_F(GameFixture, ClosedBookShowsANewCoverThatSlidesBack) {
    useProbeScene();
    boot();
    // A weak pointer lets the test see the first cover destroyed without keeping it alive.
    std::weak_ptr<MainMenu> first = root().mMainMenu;
    openBook();
    ASSERT_NE(probe, nullptr);

    probe->dispatchEventWith("gotoMenuPrincipal", true);
    ASSERT_NE(root().mMainMenu, nullptr);
    EXPECT_TRUE(first.expired());  // the opening cover is gone, this one is new
    EXPECT_EQ(root().mCurrentScene, nullptr);
    // The new cover starts at the slid-out x of 1010 with its button transparent. After 1000 ms it
    // is back at 700 with alpha 1.
    EXPECT_DOUBLE_EQ(menu().couverture->x(), 1010);
    EXPECT_DOUBLE_EQ(coverButton().alpha(), 0);

    harness->advanceTime(1000);
    EXPECT_DOUBLE_EQ(menu().couverture->x(), 700);
    EXPECT_DOUBLE_EQ(coverButton().alpha(), 1);

    // The new cover opens the book again.
    openBook();
    EXPECT_NE(root().mCurrentScene, nullptr);
}

TEST_F(GameFixture, TapDuringTheReturnOpensFromWhereTheCoverIs) {
    useProbeScene();
    boot();
    openBook();
    probe->dispatchEventWith("gotoMenuPrincipal", true);
    // 300 ms into the return the cover lies between 1010 and 700 and the button is partly shown.
    // The tap must reverse both from those values rather than jump to either end.
    harness->advanceTime(300);
    const double x = menu().couverture->x();
    const double alpha = coverButton().alpha();
    ASSERT_LT(x, 1010);
    ASSERT_GT(alpha, 0);

    harness->tap(1010, 540);
    harness->advanceTime(100);
    EXPECT_GT(menu().couverture->x(), x);   // sliding right again, not back
    EXPECT_LT(coverButton().alpha(), alpha);  // fading out from where it was
}
