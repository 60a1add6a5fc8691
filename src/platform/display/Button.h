#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/Sprite.h"

class Image;
class TextField;
class Texture;

// A picture with an optional label that dispatches "triggered" (bubbling) when a touch that
// began on it ends on it. While pressed, its contents shrink to 0.9 around their centre (or show
// the down-state picture when one is given). The label is centred on the picture; a label wider
// than the picture is drawn whole, overflows it on both sides and takes touches too.
//
// Children: the content container (first child), holding the background picture (its first
// child) and the label. The background may be made fully transparent and still takes touches.
class Button : public Sprite {
public:
    explicit Button(std::shared_ptr<Texture> upState, const std::string& text = "",
                    std::shared_ptr<Texture> downState = nullptr);

    const std::string& text() const;
    void setText(const std::string& text);
    const std::string& fontName() const;
    void setFontName(const std::string& name);
    double fontSize() const;
    void setFontSize(double size);
    std::uint32_t fontColor() const;
    void setFontColor(std::uint32_t color);

    // Stored for the window layer; the button itself never changes the cursor.
    bool useHandCursor() const { return mUseHandCursor; }
    void setUseHandCursor(bool use) { mUseHandCursor = use; }
    // A disabled button ignores touches.
    bool enabled() const { return mEnabled; }
    void setEnabled(bool enabled);

    const std::shared_ptr<Sprite>& contents() const { return mContents; }
    const std::shared_ptr<Image>& upStateImage() const { return mBackground; }
    const std::shared_ptr<TextField>& textField() const { return mLabel; }
    bool isPressed() const { return mPressed; }

private:
    void onTouch(Event& event);
    void layoutLabel();
    void showPressed(bool pressed);
    // Whether a stage point is over the button as drawn when not pressed.
    bool isOver(double stageX, double stageY) const;

    std::shared_ptr<Texture> mUpState, mDownState;
    std::shared_ptr<Sprite> mContents;
    std::shared_ptr<Image> mBackground;
    std::shared_ptr<TextField> mLabel;
    bool mUseHandCursor = true;
    bool mEnabled = true;
    bool mPressed = false;
    int mTouchId = -1;  // the touch that pressed the button, -1 when none
};
