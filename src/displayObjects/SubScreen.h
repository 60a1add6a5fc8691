#pragma once
#include <memory>

#include "platform/display/Sprite.h"
#include "platform/events/Callback.h"

class Button;
class Quad;
class Sound;
class TextField;
class Tween;

// A panel over the whole book while the game is paused: a dark veil that takes every touch and,
// in the middle of the stage, a panel picture with a text and buttons. It decides nothing: its
// buttons only send "triggered" with their names. It opens on the pause juggler and closes on
// the game juggler, so the caller pauses the game before ouvrir and resumes it before fermer.
class SubScreen : public Sprite {
public:
    // Shows the panel; the veil darkens and the panel drops into place over 0.5 s of pause time.
    virtual void ouvrir();
    // The panel rises and fades out over 0.25 s of game time, is hidden, then callback runs
    // (when set). The panel keeps itself alive until then, so the callback always comes. Its
    // buttons take no taps from here until the next ouvrir.
    virtual void fermer(Callback<> callback);

    // The tween that ouvrir or fermer started last; held weakly, since fermer's completion
    // holds the panel.
    std::weak_ptr<Tween> tween;
    std::shared_ptr<Button> bouton;  // closes the panel: "boutonFermerSubScreen"
    std::shared_ptr<Sprite> UI;      // the panel in the middle of the stage
    std::shared_ptr<Sound> son;      // "son_bouton", at every ouvrir and fermer
    std::shared_ptr<TextField> texte;

protected:
    // Only the two panels are built.
    SubScreen();
    // Gives texte its text, its box taking the text's height, centred on the panel's centre.
    void ecrireTexte(const std::string& text);

private:
    std::shared_ptr<Quad> mVoile;
};
