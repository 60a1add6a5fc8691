/*
 * Drives a whole engine through the render fixture: opening it, letting the loop turn, feeding
 * window touches and keys, stepping frames and reading rendered pixels. Each test opens an engine
 * with a window size and a logical stage size, sometimes with a viewport, and closes it when done.
 * While an engine is open, StageEngine::current() returns it. The checks cover when the root
 * appears, how window coordinates reach the stage, the order of enterFrame and the juggler, and
 * the stats overlay.
 */
#include "platform/animation/Juggler.h"
#include "platform/animation/Tween.h"
#include "platform/display/Quad.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/display/TouchEvent.h"
#include "harness/RenderFixture.h"

namespace {

class StageEngineTest : public RenderFixture {};

TEST_F(StageEngineTest, RootComesOnALaterTurnOfTheLoop) {
    StageEngine& engine = openEngine(200, 200, 1400, 1080);
    EXPECT_EQ(StageEngine::current(), &engine);
    int created = 0;
    engine.addEventListener("rootCreated", Listener::unowned([&](Event&) {
        ++created;
        EXPECT_EQ(engine.stage().getChildAt(0), engine.root());
    }));
    EXPECT_EQ(engine.root(), nullptr);
    EXPECT_EQ(created, 0);
    // The root is made on the first turn only. The listener runs once and already sees the root as
    // the stage's first child, and a second turn adds no other root.
    runLoopTurn();
    EXPECT_EQ(created, 1);
    ASSERT_NE(engine.root(), nullptr);
    runLoopTurn();
    EXPECT_EQ(created, 1);

    // An engine destroyed before its turn comes makes no root and leaves nothing behind.
    closeEngine();
    EXPECT_EQ(StageEngine::current(), nullptr);
    openEngine(200, 200, 1400, 1080);
    closeEngine();
    runLoopTurn();
}

// Window pixels reach the stage through the viewport, for the start-up window and others.
TEST_F(StageEngineTest, TouchesAreMappedThroughTheViewport) {
    struct Case {
        int width, height;
        Rectangle viewPort;
    };
    const Case cases[] = {{900, 900, Rectangle(0, 102.857142857, 900, 694.285714286)},
                          {1366, 768, Rectangle(185.222222, 0, 995.555556, 768)},
                          {1920, 1080, Rectangle(260, 0, 1400, 1080)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        StageEngine& engine = openEngine(c.width, c.height, 1400, 1080, c.viewPort);
        auto target = std::make_shared<Quad>(100, 100);
        target->setX(1000);
        target->setY(800);
        engine.stage().addChild(target);
        Point seen(-1, -1);
        target->addEventListener("touch", Listener::unowned([&](Event& e) {
            auto touch = static_cast<TouchEvent&>(e).getTouch(target.get(), TouchPhase::Began);
            if (touch)
                seen = touch->getLocation(target.get());
        }));
        // s is the viewport's scale from stage to window. For 1366x768 it is 995.56 / 1400 ≈
        // 0.711, so stage point (1050, 820) is sent at window (185.22 + 746.67, 583.11), and the
        // quad at (1000, 800) must see it at (50, 20) in its own space.
        const double s = c.viewPort.width / 1400;
        engine.touch(0, TouchPhase::Began, c.viewPort.x + 1050 * s, c.viewPort.y + 820 * s);
        EXPECT_NEAR(seen.x, 50, 1e-3);
        EXPECT_NEAR(seen.y, 20, 1e-3);
        engine.touch(0, TouchPhase::Ended, 0, 0);
        closeEngine();
    }
}

// Keys go to the stage's listeners; a frame is "enterFrame", then the engine's juggler.
TEST_F(StageEngineTest, KeysAndFrameOrder) {
    StageEngine& engine = openEngine(200, 200, 200, 200);
    int key = 0;
    engine.stage().addEventListener("keyDown", Listener::unowned([&](Event& e) { key = static_cast<KeyboardEvent&>(e).keyCode(); }));
    engine.keyDown(32);
    EXPECT_EQ(key, 32);

    auto quad = std::make_shared<Quad>(10, 10);
    engine.stage().addChild(quad);
    auto tween = std::make_shared<Tween>(quad, 1.0);
    tween->animate("x", 100);
    engine.juggler().add(tween);
    std::vector<double> seenAtEnterFrame;
    quad->addEventListener("enterFrame", Listener::unowned([&](Event&) { seenAtEnterFrame.push_back(quad->x()); }));
    engine.nextFrame(0.5);
    engine.nextFrame(0.25);
    ASSERT_EQ(seenAtEnterFrame.size(), 2u);
    // The first enterFrame runs before the juggler has advanced, so x is still 0. The second sees
    // the 0.5 s step, half of the one-second tween to 100, and after it the juggler's further 0.25
    // s gives 75.
    EXPECT_DOUBLE_EQ(seenAtEnterFrame[0], 0);
    EXPECT_DOUBLE_EQ(seenAtEnterFrame[1], 50);
    EXPECT_DOUBLE_EQ(quad->x(), 75);
}

// The overlay is drawn over the stage's corner while shown and never takes a touch.
TEST_F(StageEngineTest, StatsOverlayShowsAndHides) {
    StageEngine& engine = openEngine(400, 300, 400, 300);
    engine.stage().setColor(0xFFFFFF);
    EXPECT_FALSE(engine.showStats());
    EXPECT_EQ(frame().rgb(20, 20), 0xFFFFFFu);
    engine.setShowStats(true);
    engine.nextFrame(1.0 / 30);
    const Frame shown = frame();
    EXPECT_NE(shown.rgb(2, 2), 0xFFFFFFu);
    EXPECT_EQ(shown.rgb(300, 200), 0xFFFFFFu);
    // (5, 5) lies under the drawn overlay, yet the hit test returns the stage itself, so the
    // overlay is left out of hit testing.
    EXPECT_EQ(engine.stage().hitTest(Point(5, 5)), &engine.stage());
    engine.setShowStats(false);
    EXPECT_EQ(frame().rgb(2, 2), 0xFFFFFFu);
}

}  // namespace
