#include "displayObjects/SubScreen.h"

#include "platform/animation/Juggler.h"
#include "platform/animation/Tween.h"
#include "platform/audio/Sound.h"
#include "platform/display/Button.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/TextField.h"
#include "displayObjects/BoutonTexte.h"
#include "shell/Constants.h"
#include "shell/Interface.h"
#include "platform/textures/AssetManager.h"

SubScreen::SubScreen() {
    bouton = BoutonTexte::creer("fermer", "boutonFermerSubScreen");

    UI = std::make_shared<Sprite>();
    auto fond = Interface::image("substateBG");
    fond->alignPivot();
    UI->addChild(fond);
    // 100 above the panel picture's lower edge.
    bouton->setY(UI->height() * 0.5 - 100);
    UI->addChild(bouton);

    texte = std::make_shared<TextField>(600, 500, "", "Quicksand Regular", 25, 0x23203D);
    texte->setHAlign("center");
    texte->setWidth(1000);
    texte->setAutoSize("vertical");
    texte->alignPivot();
    UI->addChild(texte);
    UI->setX(Constants::GameWidth * 0.5);
    UI->setY(Constants::GameHeight * 0.5);

    // Touchable like any quad: while the panel shows, nothing below it can be touched.
    mVoile = std::make_shared<Quad>(Constants::GameWidth, Constants::GameHeight, 0x23203D);
    addChild(mVoile);
    mVoile->setAlpha(0);
    addChild(UI);
    UI->setAlpha(0);

    son = Interface::assets()->getSound("son_bouton");
    setVisible(false);
}

void SubScreen::ecrireTexte(const std::string& text) {
    texte->setHeight(800);
    texte->setText(text);
    texte->setAutoSize("vertical");
    texte->alignPivot();
}

void SubScreen::ouvrir() {
    son->play();
    setVisible(true);
    UI->setTouchable(true);

    auto voile = std::make_shared<Tween>(mVoile, 0.5, "linear");
    voile->fadeTo(0.35);
    Constants::_jugglerPause->add(voile);

    UI->setY(Constants::GameHeight * 0.5 - 50);
    auto panneau = std::make_shared<Tween>(UI, 0.5, "easeOut");
    panneau->animate("y", Constants::GameHeight * 0.5);
    panneau->fadeTo(1);
    Constants::_jugglerPause->add(panneau);
    tween = panneau;
}

void SubScreen::fermer(Callback<> callback) {
    son->play();
    // A second tap on a closing panel would pause the game again and hold the panel half
    // closed: its buttons rest until the next opening, while the veil still keeps the book.
    UI->setTouchable(false);

    auto voile = std::make_shared<Tween>(mVoile, 0.25, "linear");
    voile->fadeTo(0);
    Constants::_juggler->add(voile);

    UI->setY(Constants::GameHeight * 0.5);
    auto panneau = std::make_shared<Tween>(UI, 0.25, "linear");
    panneau->animate("y", Constants::GameHeight * 0.5 - 50);
    panneau->fadeTo(0);
    panneau->setOnComplete(Callback<>::strong(this, [callback = std::move(callback)](SubScreen& self) {
        self.setVisible(false);
        if (callback) callback();
    }));
    Constants::_juggler->add(panneau);
    tween = panneau;
}
