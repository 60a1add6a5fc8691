#pragma once
#include <memory>

#include "platform/display/Sprite.h"

class Image;
class Sound;
class Tween;
class TouchEvent;

// The book's closed cover: pulses its button, opens on a tap and asks for the book scene.
// Every animation runs on the stage engine's own juggler, which moves while no scene is shown.
class MainMenu : public Sprite {
public:
    MainMenu();

    std::shared_ptr<Sprite> couverture;  // the cover picture with the button picture above it
    std::shared_ptr<Tween> tween;        // the button's last tween: the pulse, then the fade-out
    std::shared_ptr<Sound> son;          // the click, fetched when the book opens

    // The closed book slides back from the right into its place (after a book has closed).
    void reset();
    // Removes and disposes the cover and every other child, before the root drops the menu.
    void destroy();

private:
    void init();
    void onTouch(TouchEvent& event);
    void animLivre();

    std::shared_ptr<Image> mBouton;  // the button picture, over the cover in `couverture`
};
