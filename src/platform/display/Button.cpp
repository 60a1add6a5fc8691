/*
 * Builds a button from a content sprite that holds a background image and a centred text field,
 * then follows a single touch to show a pressed look and fire "triggered". Every label change that
 * can alter its size goes through layoutLabel, which centres the label again. The pressed look
 * either swaps in the down texture or scales the contents around their centre. Only the touch that
 * began the press is followed, and a release fires only when it ends inside the unpressed bounds.
 */
#include "platform/display/Button.h"

#include "platform/display/Image.h"
#include "platform/display/TextField.h"
#include "platform/display/TouchEvent.h"
#include "platform/textures/Texture.h"

namespace {
constexpr double kPressedScale = 0.9;
}

// mUpState copies upState before the image takes it by move. The field starts at the background's
// size, then auto-size reshapes it to fit its text.
Button::Button(std::shared_ptr<Texture> upState, const std::string& text, std::shared_ptr<Texture> downState)
    : mUpState(upState), mDownState(std::move(downState)), mContents(std::make_shared<Sprite>()),
      mBackground(std::make_shared<Image>(std::move(upState))),
      mLabel(std::make_shared<TextField>(mBackground->width(), mBackground->height(), text)) {
    mLabel->setAutoSize("bothDirections");
    mContents->addChild(mBackground);
    addChild(mContents);
    layoutLabel();
    addEventListener("touch", &Button::onTouch);
}

const std::string& Button::text() const { return mLabel->text(); }
void Button::setText(const std::string& text) {
    mLabel->setText(text);
    layoutLabel();
}

const std::string& Button::fontName() const { return mLabel->fontName(); }
void Button::setFontName(const std::string& name) {
    mLabel->setFontName(name);
    layoutLabel();
}

double Button::fontSize() const { return mLabel->fontSize(); }
void Button::setFontSize(double size) {
    mLabel->setFontSize(size);
    layoutLabel();
}

std::uint32_t Button::fontColor() const { return mLabel->color(); }
// A colour change leaves the size alone, so no relayout is needed.
void Button::setFontColor(std::uint32_t color) { mLabel->setColor(color); }

void Button::setEnabled(bool enabled) {
    mEnabled = enabled;
    if (!enabled) {
        showPressed(false);
        // Forgetting the tracked touch means that when the button is enabled again, only a new
        // Began press counts, and the old touch's end is skipped.
        mTouchId = -1;
    }
}

void Button::layoutLabel() {
    // An empty label stays out of the contents so that it takes no room and no touch.
    if (mLabel->text().empty()) {
        mContents->removeChild(mLabel.get());
        return;
    }
    // Centred on the background, not on the contents: a label wider than the picture gets a
    // negative x and overflows on both sides.
    mLabel->setX((mBackground->width() - mLabel->width()) * 0.5);
    mLabel->setY((mBackground->height() - mLabel->height()) * 0.5);
    // Added only when it has no parent, so repeated layouts never add it twice.
    if (!mLabel->parent())
        mContents->addChild(mLabel);
}

void Button::showPressed(bool pressed) {
    // With no change there is no work, so a stream of Moved events over the button leaves the
    // transform alone.
    if (pressed == mPressed)
        return;
    mPressed = pressed;
    if (mDownState) {
        mBackground->setTexture(pressed ? mDownState : mUpState);
        return;
    }
    if (pressed) {
        // The box is in the contents' own space, so it ignores the current shrink. For example, a
        // box of 0..200 by 0..100 has its centre at (100, 50); scale 0.9 with offset (10, 5) keeps
        // that point fixed.
        const Rectangle area = mContents->getBounds(mContents.get());
        const double cx = area.x + area.width * 0.5, cy = area.y + area.height * 0.5;
        mContents->setScaleX(kPressedScale);
        mContents->setScaleY(kPressedScale);
        mContents->setX(cx * (1 - kPressedScale));
        mContents->setY(cy * (1 - kPressedScale));
    } else {
        mContents->setScaleX(1);
        mContents->setScaleY(1);
        mContents->setX(0);
        mContents->setY(0);
    }
}

bool Button::isOver(double stageX, double stageY) const {
    const Point local = globalToLocal(Point(stageX, stageY));
    // The contents' own-space box is where they lie when not pressed.
    const Rectangle area = mContents->getBounds(mContents.get());
    // Edges count as inside.
    return local.x >= area.x && local.x <= area.right() && local.y >= area.y && local.y <= area.bottom();
}

void Button::onTouch(Event& event) {
    auto* touchEvent = dynamic_cast<TouchEvent*>(&event);
    if (!touchEvent || !mEnabled)
        return;
    for (const Touch& touch : touchEvent->getTouches(this)) {
        // A second finger is ignored while one is tracked, because mTouchId is already set.
        if (touch.phase() == TouchPhase::Began && mTouchId < 0) {
            mTouchId = touch.id();
            showPressed(true);
        } else if (touch.id() != mTouchId) {
            continue;
        } else if (touch.phase() == TouchPhase::Moved) {
            // Dragging off shows the button unpressed and dragging back presses it again; the
            // touch stays tracked either way.
            showPressed(isOver(touch.globalX(), touch.globalY()));
        } else if (touch.phase() == TouchPhase::Ended) {
            mTouchId = -1;
            showPressed(false);
            // The tracked touch is released before the check, so it ends here whether or not it
            // fires; the event bubbles to the parents.
            if (isOver(touch.globalX(), touch.globalY()))
                dispatchEventWith("triggered", true);
        }
    }
}
