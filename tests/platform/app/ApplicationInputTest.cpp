/*
 * Tests input delivery through the application harness: mouse clicks at window pixels, drags,
 * hovers, SDL finger events, button triggering and key presses. Each is turned into touch or
 * keyboard events on the display tree. The TwoHalves scene records every touch its root hears, so
 * each test can compare phase, id, target and stage location against values worked out from the
 * window and viewport sizes.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <optional>
#include <vector>

#include "platform/display/Button.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/engine/StageEngine.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/display/TouchEvent.h"
#include "harness/Harness.h"
#include "platform/textures/Texture.h"

namespace {

// One touch as the root's listener saw it, with its location expressed in root coordinates.
struct Seen {
    int id;
    TouchPhase phase;
    Point location;
    DisplayObject* target;
};

// Two quads side by side covering the 1400 x 1080 stage; every touch they get is recorded.
struct TwoHalves {
    std::shared_ptr<Sprite> root = std::make_shared<Sprite>();
    std::shared_ptr<Quad> left = std::make_shared<Quad>(700, 1080, 0xFF0000);
    std::shared_ptr<Quad> right = std::make_shared<Quad>(700, 1080, 0x0000FF);
    std::vector<Seen> seen;

    TwoHalves() {
        right->setX(700);
        root->addChild(left);
        root->addChild(right);
        // The listener stores every touch that getTouches returns for the root, in the order the
        // events arrive.
        root->addEventListener("touch", Listener::unowned([this](Event& event) {
            auto& touchEvent = static_cast<TouchEvent&>(event);
            for (const Touch& touch : touchEvent.getTouches(root.get()))
                seen.push_back({touch.id(), touch.phase(), touch.getLocation(root.get()), touch.target()});
        }));
    }
};

struct WindowCase {
    int width, height;
    Rectangle viewPort;  // the stage fitted "showAll" into the window
};

}  // namespace

TEST(Input, ClickAtAWindowPixelReachesTheObjectUnderItAtTheMatchingStagePoint) {
    // Each viewport is the stage scaled to fit the window with its aspect kept, then centered. For
    // 900 x 900 the scale is 900 / 1400, the height becomes 694.29 and the top margin is (900 −
    // 694.29) / 2 = 102.86.
    const WindowCase cases[] = {
        {900, 900, Rectangle(0, 102.857142857, 900, 694.285714286)},
        {1366, 768, Rectangle(185.222222222, 0, 995.555555556, 768)},
        {1920, 1080, Rectangle(260, 0, 1400, 1080)},
    };
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Harness harness(c.width, c.height);
        TwoHalves scene;
        harness.startEngine([&] { return scene.root; });

        // A pixel a quarter of the way into the stage, and one three quarters in.
        const int leftX = static_cast<int>(c.viewPort.x + c.viewPort.width * 0.25);
        // The pixels are cut to whole numbers, so the expected stage point is worked back from the
        // truncated pixel as (pixel − viewPort.x) × 1400 / viewPort.width.
        const int rightX = static_cast<int>(c.viewPort.x + c.viewPort.width * 0.75);
        const int y = static_cast<int>(c.viewPort.y + c.viewPort.height * 0.5);
        harness.tapAtWindow(leftX, y);
        harness.tapAtWindow(rightX, y);

        ASSERT_EQ(scene.seen.size(), 4u);
        const double scale = 1400 / c.viewPort.width;
        const int xs[] = {leftX, leftX, rightX, rightX};
        const TouchPhase phases[] = {TouchPhase::Began, TouchPhase::Ended, TouchPhase::Began, TouchPhase::Ended};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(scene.seen[i].id, 0);
            EXPECT_EQ(scene.seen[i].phase, phases[i]);
            EXPECT_NEAR(scene.seen[i].location.x, (xs[i] - c.viewPort.x) * scale, 1e-6);
            EXPECT_NEAR(scene.seen[i].location.y, (y - c.viewPort.y) * scale, 1e-6);
        }
        // Each quad covers half of the 1400-wide stage, so the quarter point hits the left quad
        // and the three-quarter point hits the right one.
        EXPECT_EQ(scene.seen[0].target, scene.left.get());
        EXPECT_EQ(scene.seen[2].target, scene.right.get());
    }
}

TEST(Input, MouseDragIsOneTouchFromBeganToEndedAndMotionWithoutButtonHovers) {
    Harness harness(1400, 1080);
    TwoHalves scene;
    harness.startEngine([&] { return scene.root; });

    harness.hover(100, 100);
    harness.press(200, 500);
    harness.move(900, 500);  // across onto the other quad: the touch keeps its target
    harness.release(900, 500);
    harness.releaseAtWindow(900, 500);  // a release without a press is no touch

    ASSERT_EQ(scene.seen.size(), 4u);
    EXPECT_EQ(scene.seen[0].phase, TouchPhase::Hover);
    EXPECT_EQ(scene.seen[1].phase, TouchPhase::Began);
    EXPECT_EQ(scene.seen[2].phase, TouchPhase::Moved);
    EXPECT_EQ(scene.seen[3].phase, TouchPhase::Ended);
    // The ended touch still targets the left quad, where it began, although its location is stage
    // x 900, over the right quad.
    EXPECT_EQ(scene.seen[3].target, scene.left.get());
    EXPECT_DOUBLE_EQ(scene.seen[3].location.x, 900);
}

TEST(Input, FingersAreTouchesOfTheirOwnBesideTheMouse) {
    Harness harness(1400, 1080);
    TwoHalves scene;
    harness.startEngine([&] { return scene.root; });

    // Pushes a raw SDL finger event and pumps it at once. Finger coordinates are fractions of the
    // window, so 0.75, 0.5 maps to 1050, 540 on the 1400 x 1080 stage.
    auto finger = [&](std::uint32_t type, SDL_FingerID id, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = id;
        event.tfinger.x = x;
        event.tfinger.y = y;
        SDL_PushEvent(&event);
        harness.app().pumpEvents();
    };
    finger(SDL_FINGERDOWN, 77, 0.75f, 0.5f);
    harness.press(100, 100);
    finger(SDL_FINGERUP, 77, 0.75f, 0.5f);
    harness.release(100, 100);

    ASSERT_EQ(scene.seen.size(), 6u);  // the mouse's began also carries the live finger
    const Seen& fingerDown = scene.seen[0];
    // The mouse is touch id 0, so the finger gets a positive id of its own.
    EXPECT_GT(fingerDown.id, 0);
    EXPECT_EQ(fingerDown.target, scene.right.get());
    EXPECT_NEAR(fingerDown.location.x, 1050, 1e-3);
    EXPECT_NEAR(fingerDown.location.y, 540, 1e-3);
    int fingerEnds = 0;
    // Counting Ended phases by the finger's id checks that the finger ends once, even though it
    // also appears in events caused by the mouse.
    for (const Seen& s : scene.seen) fingerEnds += s.id == fingerDown.id && s.phase == TouchPhase::Ended;
    EXPECT_EQ(fingerEnds, 1);
}

TEST(Input, ButtonTriggersOnlyWhenTheTouchEndsOnIt) {
    Harness harness(900, 900);
    auto root = std::make_shared<Sprite>();
    auto button = std::make_shared<Button>(Texture::empty(190, 80), "oui");
    button->setX(600);
    button->setY(500);
    root->addChild(button);
    int triggered = 0;
    // The listener is on the root, so the test needs triggered events to reach it from the button.
    root->addEventListener("triggered", Listener::unowned([&](Event&) { ++triggered; }));
    harness.startEngine([&] { return root; });

    harness.press(695, 540);
    harness.release(200, 200);  // dragged off before letting go
    EXPECT_EQ(triggered, 0);

    harness.press(695, 540);
    harness.move(650, 520);
    harness.release(650, 520);
    EXPECT_EQ(triggered, 1);
}

TEST(Input, KeysReachTheStageWithTheirKeyCodesOncePerPress) {
    Harness harness;
    auto root = std::make_shared<Sprite>();
    std::vector<int> codes;
    harness.startEngine([&] { return root; });
    harness.engine()->stage().addEventListener(
        "keyDown", Listener::unowned([&](Event& event) { codes.push_back(static_cast<KeyboardEvent&>(event).keyCode()); }));

    harness.key(' ');
    harness.key('a');
    SDL_Event repeat{};
    repeat.type = SDL_KEYDOWN;
    repeat.key.repeat = 1;
    repeat.key.keysym.sym = ' ';
    SDL_PushEvent(&repeat);
    harness.app().pumpEvents();

    // Space arrives as key code 32. The pushed SDL_KEYDOWN marked as a repeat must not add a third
    // entry.
    EXPECT_EQ(codes, (std::vector<int>{32, 'a'}));
}
