/*
 * Runs the book of tales as a small state machine on pageType, which goes intro → jeu → fin → jeu.
 * tournerPage folds the right page away. The fold's completion calls nouvelleDouble, which builds
 * the next spread, and the unfold's completion calls finTourne, which drops the old left page and
 * starts play. Every animation is a Tween on Constants::_juggler. The completions hold the scene
 * weakly, so a chain stops if the scene goes away. pageTourne stays true from the start of a fold,
 * open or close until its chain ends, and while it is set, turns and touches are ignored.
 */
#include "scenes/GameScene.h"

#include <numbers>
#include <string>

#include "platform/animation/Juggler.h"
#include "platform/animation/Tween.h"
#include "platform/audio/Sound.h"
#include "platform/audio/SoundChannel.h"
#include "platform/audio/SoundTransform.h"
#include "platform/display/Button.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "displayObjects/EmetteurCoeur.h"
#include "displayObjects/Hero.h"
#include "displayObjects/PageFinDroite.h"
#include "displayObjects/PageFinGauche.h"
#include "displayObjects/PageIllustration.h"
#include "displayObjects/PauseScreen.h"
#include "displayObjects/Poesie.h"
#include "displayObjects/RetourMenuScreen.h"
#include "platform/display/TouchEvent.h"
#include "platform/lang/Math.h"
#include "platform/lang/Std.h"
#include "platform/lang/Trace.h"
#include "shell/Constants.h"
#include "shell/Interface.h"
#include "platform/textures/AssetManager.h"
#include "utils/Collide.h"
#include "utils/Jugement.h"
#include "utils/TypeMot.h"

namespace {

// A tween of one property on the game juggler.
std::shared_ptr<Tween> anime(std::shared_ptr<DisplayObject> target, double time, const std::string& transition,
                             const std::string& property, double value) {
    // The tween is on the juggler before it is returned, so callers can still attach a completion.
    auto tween = std::make_shared<Tween>(std::move(target), time, transition);
    tween->animate(property, value);
    Constants::_juggler->add(tween);
    return tween;
}

// A top button: one picture, no label, untouchable until the book has opened.
std::shared_ptr<Button> boutonHaut(const std::string& texture, const std::string& name, double x, double y) {
    // The buttons stay untouchable until boutonsTouchables(true) runs, at the end of the opening
    // or of a turn.
    auto bouton = std::make_shared<Button>(Interface::assets()->getTexture(texture));
    bouton->setName(name);
    bouton->setUseHandCursor(false);
    bouton->setX(x);
    bouton->setY(y);
    bouton->setTouchable(false);
    return bouton;
}

}  // namespace

GameScene::GameScene() {
    // A new book starts again from score 0, page 1 and no opponent.
    Constants::score = 0;
    Constants::page = 1;
    pageType = "intro";
    // With both values at -1, the first setupData may draw any opponent.
    Constants::opposant = -1;
    opposantPrecedant = -1;

    boutonPause = boutonHaut("bouton_pause", "boutonPause", 25, -15);
    boutonMenu = boutonHaut("bouton_menu", "boutonMenu", 105, -15);
    boutonEcran = boutonHaut("bouton_ecran", "boutonEcran", 1260, 10);

    dos_gauche = std::make_shared<Sprite>();
    dos_gauche->addChild(Interface::image("couverture_dos"));
    // The pivot sits at the right edge and mid-height, so scaling X from 0 to 1 unfolds this half
    // leftward from the spine at GameWidth/2.
    dos_gauche->setPivotX(dos_gauche->width());
    dos_gauche->setPivotY(dos_gauche->height() * 0.5);
    dos_gauche->setX(Constants::GameWidth * 0.5);
    dos_gauche->setY(Constants::GameHeight * 0.5);
    dos_gauche->addChild(boutonPause);
    dos_gauche->addChild(boutonMenu);
    dos_gauche->setScaleX(0);  // folded against the spine until the book opens

    dos_droite = Interface::image("couverture_dos");
    // Mirrored with the pivot at its width, the picture spans from the spine to the right.
    dos_droite->setScaleX(-1);
    dos_droite->setPivotX(dos_droite->width());
    dos_droite->setPivotY(dos_droite->height() * 0.5);
    dos_droite->setX(Constants::GameWidth * 0.5);
    dos_droite->setY(Constants::GameHeight * 0.5);

    leftPage01 = std::make_shared<PageFinGauche>("intro");
    rightPage = std::make_shared<PageFinDroite>("intro");

    couverture = Interface::image("couverture");
    // This centres the cover on x = GameWidth·3/4 − 40 and centres it vertically.
    couverture->setX(Constants::GameWidth * 0.25 * 3 - 40 - couverture->width() * 0.5);
    couverture->setY((Constants::GameHeight - couverture->height()) * 0.5);

    ecranPause = std::make_shared<PauseScreen>();
    ecranRetourMenu = std::make_shared<RetourMenuScreen>();

    // The order of addChild sets the stacking: back halves first, then the page background and
    // pages, the cover above them, and the two panels over everything.
    addChild(dos_gauche);
    addChild(dos_droite);
    addChild(boutonEcran);
    // The right page's background: the page picture turned upside down, from the spine.
    mFondPage = Interface::image("page_droite");
    mFondPage->setRotation(std::numbers::pi);
    mFondPage->setColor(0xFBF4E8);
    // Turned by pi, the picture extends up and left from its position. This places its bottom edge
    // at the lower margin, and its left edge lands at the spine.
    mFondPage->setY(Constants::GameHeight - (Constants::GameHeight - mFondPage->height()) * 0.5);
    mFondPage->setX(Constants::GameWidth * 0.5 + mFondPage->width());
    addChild(mFondPage);
    addChild(leftPage01);
    addChild(rightPage);
    addChild(couverture);
    addChild(ecranPause);
    addChild(ecranRetourMenu);

    leftPage01->setAlpha(0);
    leftPage01->setScaleX(0);
    // Turns and touches stay blocked until the opening chain ends.
    pageTourne = true;

    // The page-turn sound is picked once per book, as son_page_0 or son_page_1, from
    // Math::random()·2 cut to an int.
    son_UI = Interface::assets()->getSound("son_page_" + std::to_string(Std::toInt(Math::random() * 2)));
    soundChannelUI = joueMusique("ambiance_fee");

    // The opening's completions need the scene shared, which it is once the root adds it.
    addEventListener("added", &GameScene::ouvreLivre);
    addEventListener("touch", &GameScene::onTouch);
    addEventListener("triggered", &GameScene::onButtonTriggered);
}

void GameScene::ouvreLivre(Event&) {
    // The listener removes itself, so adding the scene again does not reopen the book.
    removeEventListeners("added");
    // The cover folds first. Then the back's left half and the left page unfold together, and only
    // the left page's completion ends the opening.
    auto pli = anime(couverture, 0.5, "easeIn", "scaleX", 0);
    pli->setOnComplete(Callback<>::weak(this, [](GameScene& livre) {
        anime(livre.dos_gauche, 0.5, "easeOut", "scaleX", 1);
        livre.leftPage01->setAlpha(1);
        auto ouvre = anime(livre.leftPage01, 0.5, "easeOut", "scaleX", 1);
        ouvre->setOnComplete(Callback<>::weak(&livre, [](GameScene& ouvert) {
            ouvert.pageTourne = false;
            ouvert.boutonsTouchables(true);
        }));
    }));
}

void GameScene::boutonsTouchables(bool touchable) {
    boutonPause->setTouchable(touchable);
    boutonMenu->setTouchable(touchable);
    boutonEcran->setTouchable(touchable);
}

void GameScene::tournerPage(Event*) {
    // Repeated triggers during a fold are dropped here.
    if (pageTourne) return;
    pageTourne = true;
    boutonsTouchables(false);
    if (pageType == "jeu") {
        // The cast relies on the right page being a PageIllustration whenever pageType is "jeu".
        std::shared_ptr<Hero> hero = std::static_pointer_cast<PageIllustration>(rightPage)->hero;
        // The hero is stopped and faded, so it cannot drop a word while the page folds.
        hero->vitesse = 0;
        auto fondu = std::make_shared<Tween>(hero, 0.2, "linear");
        fondu->fadeTo(0);
        Constants::_juggler->add(fondu);
    }
    son_UI->play();
    auto pli = anime(rightPage, 0.5, "easeIn", "scaleX", 0);
    // pageType moves on before the fold ends, so nouvelleDouble builds the spread for the new
    // state. Only leaving a game adds a page.
    if (pageType == "intro") {
        pageType = "jeu";
    } else if (pageType == "jeu") {
        pageType = "fin";
        ++Constants::page;
    } else if (pageType == "fin") {
        pageType = "jeu";
    }
    pli->setOnComplete(Callback<>::weak(this, [](GameScene& livre) { livre.nouvelleDouble(); }));
}

void GameScene::nouvelleDouble() {
    rightPage->removeFromParent(true);
    rightPage = nullptr;
    if (pageType == "fin") {
        rightPage = std::make_shared<PageFinDroite>("fin");
    } else {
        // A new opponent is drawn before the illustration is built, so setup and changeMusique see
        // the new Constants.
        setupData();
        auto illustration = std::make_shared<PageIllustration>();
        illustration->setup();
        rightPage = illustration;
    }
    changeMusique();
    inserePage(rightPage);
    // With poesie null, update and placeMot leave the old poem alone until finTourne sets the new
    // one.
    poesie = nullptr;

    std::shared_ptr<Sprite> gauche;
    if (pageType == "fin") {
        gauche = std::make_shared<PageFinGauche>("fin");
    } else {
        auto poeme = std::make_shared<Poesie>();
        poeme->ajouteStrophe();
        gauche = poeme;
    }
    // The new page takes the empty slot. For example, after the opening, leftPage01 holds the
    // intro, so the new page goes into slot 2 and finTourne clears slot 1. On the next turn, slot
    // 1 is the free one.
    if (!leftPage02) {
        leftPage02 = gauche;
        _letfPageindex = 2;
    } else if (!leftPage01) {
        leftPage01 = gauche;
        _letfPageindex = 1;
    }
    // Under the new right page and under the old left page, which hides it until it goes.
    inserePage(gauche);
    // The new page starts folded and unfolds over 0.5 s; only then does the turn end.
    gauche->setScaleX(0);
    auto deplie = anime(gauche, 0.5, "easeOut", "scaleX", 1);
    deplie->setOnComplete(Callback<>::weak(this, [](GameScene& livre) { livre.finTourne(); }));
}

void GameScene::inserePage(const std::shared_ptr<Sprite>& page) {
    addChildAt(page, getChildIndex(mFondPage.get()) + 1);
}

void GameScene::finTourne() {
    pageTourne = false;
    // The older slot is emptied. On a game spread, the new left page is the poem that update
    // drives.
    if (_letfPageindex == 1) {
        if (leftPage02) leftPage02->removeFromParent(true);
        leftPage02 = nullptr;
        if (pageType == "jeu") poesie = std::static_pointer_cast<Poesie>(leftPage01);
    } else if (_letfPageindex == 2) {
        if (leftPage01) leftPage01->removeFromParent(true);
        leftPage01 = nullptr;
        if (pageType == "jeu") poesie = std::static_pointer_cast<Poesie>(leftPage02);
    }
    boutonsTouchables(true);
    // The tutorial opens only on the first game spread, because leaving a game spread moves the
    // page on.
    if (pageType == "jeu" && Constants::page == 1) dispatchEventWith("openTuto", true);
    if (pageType == "jeu") std::static_pointer_cast<PageIllustration>(rightPage)->apparitionIllustration();
    // The result pages have read the chapter's score already.
    Constants::score = 0;
}

std::shared_ptr<SoundChannel> GameScene::joueMusique(const std::string& name) {
    son_page = Interface::assets()->getSound(name);
    // The channel starts at volume 0, and fondu brings it up.
    std::shared_ptr<SoundChannel> channel = son_page->play(0, 1000, SoundTransform{0});
    fondu(channel, true);
    return channel;
}

void GameScene::fondu(const std::shared_ptr<SoundChannel>& channel, bool entrant) {
    // A tween of no target, for its progress only.
    auto tween = std::make_shared<Tween>(nullptr, 0.5, "linear");
    // The volume follows the tween's progress linearly. At progress 0.4, a fade-in gives 0.4 and a
    // fade-out gives 0.6.
    tween->setOnUpdate(Callback<>::weak(tween, [channel, entrant](Tween& t) {
        channel->setSoundTransform(SoundTransform{entrant ? t.progress() : 1 - t.progress()});
    }));
    // The fade holds its channel to the end: a book let go mid-fade still stops its music.
    tween->setOnComplete(Callback<>::strong(channel, [entrant](SoundChannel& fin) {
        if (entrant)
            fin.setSoundTransform(SoundTransform{1});
        else
            fin.stop();
    }));
    Constants::_juggler->add(tween);
}

void GameScene::changeMusique() {
    // On a game spread, the opponent's ambiance restarts at once and the menu music fades out.
    // Elsewhere, the roles are swapped.
    if (pageType == "jeu") {
        if (soundChannelJeu) soundChannelJeu->stop();
        soundChannelJeu = joueMusique("ambiance_" + Constants::opposantGenre);
        if (soundChannelUI) fondu(soundChannelUI, false);
    } else {
        if (soundChannelUI) soundChannelUI->stop();
        soundChannelUI = joueMusique("ambiance_fee");
        if (soundChannelJeu) fondu(soundChannelJeu, false);
    }
}

void GameScene::fermeLivre() {
    // pageTourne is never cleared except at the end of the chain, so nothing can turn a page while
    // the book closes.
    if (pageTourne) return;
    pageTourne = true;
    son_UI->play();
    boutonsTouchables(false);
    anime(dos_gauche, 0.5, "easeIn", "scaleX", 0);
    // Between turns only one slot is filled, and that is the page to fold.
    std::shared_ptr<Sprite> gauche = leftPage01 ? leftPage01 : leftPage02;
    auto pli = anime(gauche, 0.5, "easeIn", "scaleX", 0);
    if (soundChannelJeu) fondu(soundChannelJeu, false);
    if (soundChannelUI) fondu(soundChannelUI, false);
    // The left half and the left page fold together. Then the cover unfolds over them, and only
    // after that does the scene ask for the main menu.
    pli->setOnComplete(Callback<>::weak(this, [](GameScene& livre) {
        auto ferme = anime(livre.couverture, 0.5, "easeOut", "scaleX", 1);
        ferme->setOnComplete(Callback<>::weak(&livre, [](GameScene& ferme) {
            ferme.pageTourne = false;
            ferme.dispatchEventWith("gotoMenuPrincipal", true);
        }));
    }));
}

void GameScene::pause(const std::string& name) {
    // The root has already toggled Constants::pause. Panels open when pause is true and close when
    // it is false.
    if (name == "boutonFermerSubScreen" && !Constants::pause) {
        if (ecranPause->visible()) ecranPause->fermer(nullptr);
        if (ecranRetourMenu->visible()) ecranRetourMenu->fermer(nullptr);
    } else if (name == "boutonMenu" && Constants::pause) {
        ecranRetourMenu->ouvrir();
    } else if (name == "boutonPause" && Constants::pause) {
        ecranPause->ouvrir();
    } else if (name == "boutonRetourMenu" && !Constants::pause) {
        trace("retour menu");
        // The book closes only once the return panel has closed.
        ecranRetourMenu->fermer(Callback<>::weak(this, &GameScene::fermeLivre));
        if (auto illustration = std::dynamic_pointer_cast<PageIllustration>(rightPage))
            illustration->hero->setAlpha(0);
    }
}

void GameScene::onButtonTriggered(Event& event) {
    // Only the next-page button turns the page. Its event stops here.
    if (static_cast<DisplayObject*>(event.target())->name() != "boutonPageSuivante") return;
    tournerPage(nullptr);
    event.stopPropagation();
}

void GameScene::onTouch(TouchEvent& event) {
    // While a page turns or the book closes the hero is fading or already gone.
    if (Constants::pause || pageTourne) return;
    for (const Touch& touch : event.getTouches(this)) {
        auto illustration = std::dynamic_pointer_cast<PageIllustration>(rightPage);
        // Only ended touches count, and only on a game spread with no panel open.
        if (touch.phase() != TouchPhase::Ended || ecranRetourMenu->visible() || ecranPause->visible() || !illustration)
            continue;
        const Point lieu = touch.getLocation(this);
        // A touch outside heroZone, or while the hero is untouchable, does not move it.
        if (illustration->heroZone.contains(lieu.x, lieu.y) && illustration->hero->touchable())
            illustration->hero->moveTouch(lieu);
    }
}

void GameScene::update() {
    auto illustration = std::dynamic_pointer_cast<PageIllustration>(rightPage);
    // The game runs only once finTourne has set the poem. An end page updates on its own.
    if (illustration && poesie) {
        illustration->update();
        poesie->update();
        const Hero& hero = *illustration->hero;
        // The word is dropped only once the hero has stopped and is carrying one.
        if (hero.vitesseX == 0 && hero.vitesseY == 0 && !hero.texteMot->text().empty()) placeMot(*illustration);
    }
    if (auto fin = std::dynamic_pointer_cast<PageFinDroite>(rightPage)) fin->update();
}

void GameScene::placeMot(PageIllustration& illustration) {
    Hero& hero = *illustration.hero;
    Sprite& trous = *poesie->trous;
    const int n = trous.numChildren();
    // The first hole that overlaps the word takes it. The word is judged against the hero's word
    // type.
    for (int i = 0; i < n; ++i) {
        std::shared_ptr<DisplayObject> trou = trous.getChildAt(i);
        if (!Collide::collide(*hero.texteMot, *trou)) continue;
        const bool bon = Jugement::bon(hero.texteMot->text(), TypeMot::de(hero.typeMot));
        if (bon) {
            trace("bon mot");
            ++Constants::score;
            // A good word adds to the chapter's score and shortens the heart emitter's timer.
            illustration.emetteurCoeur->reduitTimer();
        } else {
            trace("mauvais mot");
        }
        poesie->ajouteMot(hero.texteMot->text(), hero.texteMot->color(), Point(trou->x(), trou->y()), bon);
        trou->setVisible(false);
        // The hero's label is cleared, so update stops trying to drop the word.
        hero.changeText("", "verbe");
        break;
    }
    poesie->enleveTrouInactif();
    // Holes are counted after enleveTrouInactif, and the stanza ends when none are left.
    if (trous.numChildren() > 0) return;
    ++poesie->strophesFinies;
    // A spread has two stanzas. After the second, the end button fades in and the top buttons stay
    // locked until finTourne.
    if (poesie->strophesFinies < 2) {
        poesie->ajouteStrophe();
    } else {
        poesie->boutonFin->setTouchable(true);
        auto fondu = std::make_shared<Tween>(poesie->boutonFin, 0.5, "linear");
        fondu->fadeTo(1);
        Constants::_juggler->add(fondu);
        boutonsTouchables(false);
    }
}
