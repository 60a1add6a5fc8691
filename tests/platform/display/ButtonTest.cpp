/*
 * Tests Button touch handling and label layout on a 1400 x 1080 Stage without a window. Touches go
 * straight to processTouch in stage units. textButton builds each button like the game does: a
 * transparent 190 x 80 picture, a bold 45-point label, and a centred pivot so x and y name the
 * centre. It also records every "triggered" event in the fixture's list, which each test clears
 * before the touches it checks. The cases cover when a button fires, its pressed shrink, touch
 * areas of wide labels and bare pictures, neighbour separation, and disabling.
 */
#include "platform/display/Button.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"
#include "harness/RenderFixture.h"

namespace {

// Buttons on a stage of their own (no window needed): touches in stage units.
class ButtonTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerTestFonts(); }

    // A text button as the game makes them: the transparent "boutonBG"-sized picture, a
    // 45-point bold label, centred pivot.
    std::shared_ptr<Button> textButton(const std::string& label, double x, double y) {
        // The picture is fully transparent, yet the tests show it still takes touches, so hit
        // tests follow bounds rather than alpha.
        auto button = std::make_shared<Button>(solidTexture(190, 80, 0xFFFFFF, 0), label);
        button->setFontName("Quicksand Bold");
        button->setFontSize(45);
        button->setFontColor(0x23203D);
        button->upStateImage()->setAlpha(0);
        // Centring the pivot makes x and y the middle. The picture then spans 95 either side
        // horizontally and 40 vertically.
        button->alignPivot();
        button->setX(x);
        button->setY(y);
        button->setUseHandCursor(false);
        // The listener holds a raw pointer, so it does not keep its own button alive.
        button->addEventListener("triggered", Listener::unowned([this, raw = button.get()](Event&) { triggered.push_back(raw); }));
        stage->addChild(button);
        return button;
    }

    void tap(double x, double y) {
        stage->processTouch(0, TouchPhase::Began, x, y);
        stage->processTouch(0, TouchPhase::Ended, x, y);
    }

    std::shared_ptr<Stage> stage = std::make_shared<Stage>(1400, 1080);
    std::vector<Button*> triggered;
};

TEST_F(ButtonTest, TriggersOnlyWhenTheTouchEndsOnIt) {
    auto button = textButton("fermer", 700, 540);
    struct Case {
        const char* what;
        Point begin, end;
        int triggers;
    };
    const Case cases[] = {
        {"tap on it", Point(700, 540), Point(700, 540), 1},
        {"slide within it", Point(650, 520), Point(760, 560), 1},
        {"slide off it", Point(700, 540), Point(700, 700), 0},
        {"slide onto it", Point(700, 700), Point(700, 540), 0},
    };
    // A button fires only when the touch both begins and ends on it. A touch sliding onto it is
    // not a press, and one sliding off cancels. No case may leave it looking pressed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        triggered.clear();
        stage->processTouch(0, TouchPhase::Began, c.begin.x, c.begin.y);
        stage->processTouch(0, TouchPhase::Moved, c.end.x, c.end.y);
        stage->processTouch(0, TouchPhase::Ended, c.end.x, c.end.y);
        EXPECT_EQ(static_cast<int>(triggered.size()), c.triggers);
        EXPECT_FALSE(button->isPressed());
    }
    // "triggered" bubbles to the button's parents.
    int atStage = 0;
    stage->addEventListener("triggered", Listener::unowned([&](Event& e) { atStage += e.target() == button.get(); }));
    tap(700, 540);
    EXPECT_EQ(atStage, 1);
}

TEST_F(ButtonTest, ShrinksWhilePressedAroundItsCentre) {
    auto button = textButton("oui", 700, 540);
    const Rectangle before = button->getBounds(stage.get());
    stage->processTouch(0, TouchPhase::Began, 700, 540);
    EXPECT_TRUE(button->isPressed());
    const Rectangle pressed = button->getBounds(stage.get());
    // Pressing scales the button to 0.9 about its centre, so the centre point stays fixed while
    // the width shrinks.
    EXPECT_NEAR(pressed.width, before.width * 0.9, 1e-6);
    EXPECT_NEAR(pressed.x + pressed.width / 2, before.x + before.width / 2, 1e-6);
    EXPECT_NEAR(pressed.y + pressed.height / 2, before.y + before.height / 2, 1e-6);
    // Moving off releases the look; coming back presses it again.
    stage->processTouch(0, TouchPhase::Moved, 700, 800);
    EXPECT_FALSE(button->isPressed());
    stage->processTouch(0, TouchPhase::Moved, 700, 545);
    EXPECT_TRUE(button->isPressed());
    stage->processTouch(0, TouchPhase::Ended, 700, 545);
    EXPECT_FALSE(button->isPressed());
    // After release, the bounds return exactly to the unpressed ones, with no leftover scale.
    EXPECT_EQ(button->getBounds(stage.get()), before);
}

// A label wider than its picture overflows it evenly and takes touches along its length; the
// transparent picture still takes touches where the label is not.
TEST_F(ButtonTest, OverflowingLabelAndTransparentPictureTakeTouches) {
    auto button = textButton("Commencer l'aventure", 700, 900);
    const Rectangle label = button->textField()->getBounds(stage.get());
    ASSERT_GT(label.width, 190);
    EXPECT_NEAR(label.x + label.width / 2, 700, 0.5);
    // Taps 3 units inside each end of the label, well outside the 190-wide picture, must trigger
    // the button.
    for (double x : {label.x + 3, label.right() - 3}) {
        triggered.clear();
        tap(x, 900);
        EXPECT_EQ(triggered.size(), 1u) << x;
    }
    triggered.clear();
    // Just left of the label is also outside the picture, since the label is wider than 190, so
    // nothing fires.
    tap(label.x - 3, 900);
    EXPECT_TRUE(triggered.empty());

    auto bare = textButton("", 300, 300);
    // An empty label adds no text field, leaving the picture as the only child.
    EXPECT_EQ(bare->contents()->numChildren(), 1);  // no empty label
    triggered.clear();
    // For a button centred at (300, 300), the picture spans 205..395 by 260..340. The tap lands 5
    // units inside its top-left corner.
    tap(300 - 90, 300 - 35);
    EXPECT_EQ(triggered.size(), 1u);
}

// "oui" and "non" 200 apart: their touch areas never meet, each takes its own taps.
TEST_F(ButtonTest, NeighbouringTextButtonsDoNotShareTouchArea) {
    auto oui = textButton("oui", 600, 900);
    auto non = textButton("non", 800, 900);
    const Rectangle a = oui->getBounds(stage.get()), b = non->getBounds(stage.get());
    EXPECT_FALSE(a.intersects(b));
    for (double x = 500; x <= 900; x += 2) {
        triggered.clear();
        tap(x, 900);
        ASSERT_LE(triggered.size(), 1u);
        if (!triggered.empty()) {
            // Pictures span 505..695 and 705..895, so any tap that fires must fire the button on
            // its own side of 700.
            EXPECT_EQ(triggered[0], x < 700 ? oui.get() : non.get()) << x;
        }
    }
    triggered.clear();
    tap(700, 900);  // between the two pictures
    EXPECT_TRUE(triggered.empty());
}

TEST_F(ButtonTest, LabelSettingsAndDisabling) {
    auto button = textButton("oui", 700, 540);
    EXPECT_EQ(button->text(), "oui");
    EXPECT_EQ(button->fontName(), "Quicksand Bold");
    EXPECT_EQ(button->fontSize(), 45);
    EXPECT_EQ(button->fontColor(), 0x23203Du);
    EXPECT_FALSE(button->useHandCursor());
    const double narrow = button->textField()->width();
    button->setText("non merci");
    EXPECT_GT(button->textField()->width(), narrow);
    // The label stays centred in the 190-wide picture after the text changes, so its midpoint is
    // at local x 95.
    EXPECT_NEAR(button->textField()->x() + button->textField()->width() / 2, 95, 1e-6);

    button->setEnabled(false);
    tap(700, 540);
    EXPECT_TRUE(triggered.empty());
    button->setEnabled(true);
    tap(700, 540);
    EXPECT_EQ(triggered.size(), 1u);
}

}  // namespace
