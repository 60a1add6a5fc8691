/*
 * Builds the cover from two store images and pulses its button on the engine's juggler while it
 * waits for a tap. A finished touch removes the touch listener, purges the pulse, fades the button
 * out and slides the cover right. When the slide ends, the cover sends a bubbling "changeEtat"
 * naming scenes.GameScene, which the root turns into a scene. The root calls reset() and destroy()
 * when a book closes or a scene replaces the cover.
 */
#include "shell/MainMenu.h"

#include "platform/animation/Juggler.h"
#include "platform/animation/Tween.h"
#include "platform/audio/Sound.h"
#include "platform/display/Image.h"
#include "platform/engine/StageEngine.h"
#include "platform/display/TouchEvent.h"
#include "shell/Constants.h"
#include "shell/Interface.h"
#include "platform/textures/AssetManager.h"

namespace {
// How far the cover slides to the right when the book opens: from x 700 to 1010.
double slideDistance() { return Constants::GameWidth * 0.25 - 40; }

Juggler& engineJuggler() { return StageEngine::current()->juggler(); }
}  // namespace

MainMenu::MainMenu() { init(); }

void MainMenu::init() {
    couverture = std::make_shared<Sprite>();
    couverture->addChild(Interface::image("couverture"));
    mBouton = Interface::image("bouton_couverture");
    couverture->addChild(mBouton);
    mBouton->alignPivot();
    // The button's position is in the cover's own coordinates, set before the cover is centred.
    mBouton->setX(360);
    mBouton->setY(810);

    couverture->alignPivot();
    couverture->setX(Constants::GameWidth * 0.5);
    couverture->setY(Constants::GameHeight * 0.5);
    addChild(couverture);

    // With repeat count 0 and reverse, the button scales down to 0.8 and back, which gives the
    // pulse.
    tween = std::make_shared<Tween>(mBouton, 1.0, "easeInOut");
    tween->scaleTo(0.8);
    tween->setRepeatCount(0);
    tween->setReverse(true);
    engineJuggler().add(tween);

    addEventListener("touch", &MainMenu::onTouch);
}

void MainMenu::onTouch(TouchEvent& event) {
    for (const auto& touch : event.getTouches(this)) {
        if (touch.phase() != TouchPhase::Ended) continue;
        // Removing the listener first keeps a second finished touch from opening the book twice.
        removeEventListeners("touch");
        // animLivre purges the juggler and so stops the pulse before the fade-out is added after
        // it.
        animLivre();
        tween = std::make_shared<Tween>(mBouton, 0.5, "linear");
        tween->fadeTo(0);
        engineJuggler().add(tween);
    }
}

void MainMenu::animLivre() {
    // Drops every tween on the engine juggler, the pulse included.
    engineJuggler().purge();

    son = Interface::assets()->getSound("son_bouton");
    son->play();

    auto slide = std::make_shared<Tween>(couverture, 1.0, "easeOut");
    // The cover slides from x 700 to x 1010 over one second.
    slide->animate("x", couverture->x() + slideDistance());
    // A menu dropped mid-slide asks for nothing; the root drops the menu while it handles the
    // request, and the weak hold keeps it alive until the dispatch returns.
    slide->setOnComplete(Callback<>::weak(this, [](MainMenu& menu) {
        menu.dispatchEventWith("changeEtat", true, std::string("scenes.GameScene"));
    }));
    engineJuggler().add(slide);
}

void MainMenu::reset() {
    // The cover jumps right by the slide distance, then tweens back: from 700 it jumps to 1010 and
    // animates to 700 again.
    couverture->setX(couverture->x() + slideDistance());
    auto back = std::make_shared<Tween>(couverture, 1.0, "easeOut");
    back->animate("x", couverture->x() - slideDistance());
    engineJuggler().add(back);

    // The button is hidden at once, then fades back in over half a second.
    mBouton->setAlpha(0);
    auto fadeIn = std::make_shared<Tween>(mBouton, 0.5, "linear");
    fadeIn->fadeTo(1);
    engineJuggler().add(fadeIn);
}

void MainMenu::destroy() {
    couverture->removeFromParent(true);
    couverture = nullptr;
    // Clears and disposes whatever other children remain.
    removeChildren(0, -1, true);
}
