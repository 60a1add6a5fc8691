#include "displayObjects/Hero.h"

#include <cmath>

#include "platform/animation/Juggler.h"
#include "platform/audio/Sound.h"
#include "platform/audio/SoundChannel.h"
#include "platform/display/Image.h"
#include "platform/animation/MovieClip.h"
#include "platform/display/TextField.h"
#include "displayObjects/Generateur.h"
#include "platform/lang/Math.h"
#include "platform/lang/Std.h"
#include "platform/lang/Utf8.h"
#include "shell/Constants.h"
#include "shell/Interface.h"
#include "platform/textures/AssetManager.h"
#include "utils/GenreOpposant.h"
#include "utils/TypeMot.h"

namespace {
double distance(const Point& a, const Point& b) { return std::hypot(b.x - a.x, b.y - a.y); }

// The footsteps over each opponent's ground, "perso_bruit_" and its type, by the type's rank:
// numbers drawn from 0 to the count - 1.
constexpr int kSols[4] = {8, 18, 6, 10};

std::string tirage(const std::string& prefixe, int nombre) {
    return prefixe + std::to_string(Std::toInt(Math::random() * nombre));
}
}  // namespace

Hero::Hero() : limites(0, 0, 10, 10) { setName("hero"); }

Point Hero::positionScene() const { return localToGlobal(Point(0, 0)); }

void Hero::setup() {
    vitesse = 16;
    but = std::nullopt;
    aBouge = true;
    vitesseX = vitesseY = 0;

    heroVertical = std::make_shared<MovieClip>(Interface::assets()->getTextures("animpersoVertical"), 20);
    Constants::_juggler->add(heroVertical);
    heroVertical->stop();
    heroIdle = Interface::image("animpersoVertical_01");
    texteMot = std::make_shared<TextField>(100, 100, "", "Quicksand Bold", 22, 0x23203D, false);
    texteMot->setAutoSize("bothDirections");
    texteMot->alignPivot();
    Generateur::borde(*texteMot);

    addChild(heroVertical);
    addChild(heroIdle);
    // The feet at the origin, measured on the two bodies alone.
    const double largeur = width();
    const double hauteur = height();
    for (DisplayObject* corps : {static_cast<DisplayObject*>(heroVertical.get()), static_cast<DisplayObject*>(heroIdle.get())}) {
        corps->setPivotX(largeur / 2);
        corps->setPivotY(hauteur);
        corps->setScaleX(0.7);
        corps->setScaleY(0.7);
    }
    heroIdle->setVisible(true);
    heroVertical->setVisible(false);

    addChild(texteMot);
    texteMot->setX(0);
    texteMot->setY(heroVertical->y() - heroVertical->height() - 10);
}

void Hero::update() {
    const Point g = positionScene();
    // The way left on each axis still moving: an axis the edge stopped no longer counts.
    const double resteX = but && vitesseX != 0 ? but->x - g.x : 0;
    const double resteY = but && vitesseY != 0 ? but->y - g.y : 0;
    // The last step lands on the target, so that the label comes to rest where it was sent,
    // whatever side the hero came from.
    const bool arrive = (vitesseX != 0 || vitesseY != 0) && but &&
                        std::hypot(resteX, resteY) <= std::hypot(vitesseX, vitesseY);
    const double pasX = arrive ? resteX : vitesseX;
    const double pasY = arrive ? resteY : vitesseY;
    // An axis whose step the edge refuses would never move again: it stops, so that every
    // walk ends.
    if (limites.x < g.x + pasX && g.x + pasX < limites.x + limites.width)
        setX(x() + pasX);
    else
        vitesseX = 0;
    if (limites.y < g.y + pasY && g.y + pasY < limites.y + limites.height)
        setY(y() + pasY);
    else
        vitesseY = 0;
    if (!but) return;
    if (arrive || (vitesseX == 0 && vitesseY == 0)) {
        vitesseX = vitesseY = 0;
        heroVertical->stop();
    }
}

void Hero::moveTouch(const Point& p) {
    const Point g = positionScene();
    Point cible(p.x, p.y + heroIdle->height() + 20);
    if (distance(g, cible) < 25) return;

    aBouge = true;
    if (cible.x < limites.x) cible.x = limites.x + 1;
    if (cible.x > limites.x + limites.width) cible.x = limites.x + limites.width - 1;
    if (cible.y > limites.y + limites.height) cible.y = limites.y + limites.height - 1;
    if (cible.y < limites.y) cible.y = limites.y + 1;
    but = cible;

    vitesseX = vitesseY = 0;
    const double d = distance(g, cible);
    // A target brought back onto the feet by the limits is no walk at all.
    if (d > 0) {
        const double pas = d / vitesse;
        vitesseX = (cible.x - g.x) / pas;
        vitesseY = (cible.y - g.y) / pas;
    }

    setScale();
    heroVertical->play();
    joueBruit();
}

void Hero::setScale() {
    const bool debout = vitesseX == 0 && vitesseY == 0;
    heroVertical->setVisible(!debout);
    heroIdle->setVisible(debout);
}

void Hero::changeText(const std::string& texte, const std::string& type) {
    aBouge = false;
    texteMot->setWidth(200);
    texteMot->setText(Utf8::encode(texte));
    typeMot = type;
    if (const TypeMot* t = TypeMot::de(type)) texteMot->setColor(t->couleurLettre);
    texteMot->setAutoSize("bothDirections");
    texteMot->alignPivot();
}

void Hero::draw(QuadSink& sink, const Matrix& ownToStage, float alpha) const {
    if (!motAuDessus) {
        Sprite::draw(sink, ownToStage, alpha);
        return;
    }
    for (int i = 0; i < numChildren(); ++i) {
        const DisplayObject& enfant = *getChildAt(i);
        if (&enfant != texteMot.get()) enfant.render(sink, ownToStage, alpha);
    }
    mDessinMot = DessinMot{ownToStage, alpha};
}

void Hero::dessineMot(QuadSink& sink) const {
    if (!mDessinMot || !texteMot) return;
    texteMot->renderUnderlay(sink, mDessinMot->versScene, mDessinMot->alpha);
    texteMot->render(sink, mDessinMot->versScene, mDessinMot->alpha);
    mDessinMot.reset();
}

void Hero::joueBruit() {
    if (vitesseX == 0 && vitesseY == 0) {
        if (channel_bruit) channel_bruit->stop();
        return;
    }
    if (positionScene().x < Constants::GameWidth * 0.5) {
        bruit = Interface::assets()->getSound(tirage("perso_bruit_papier_", 20));
    } else {
        // Over an unknown ground the last footstep plays again.
        if (const GenreOpposant* genre = GenreOpposant::de(Constants::opposantGenre))
            bruit = Interface::assets()->getSound(tirage("perso_bruit_" + std::string(genre->nom) + "_", kSols[genre->type]));
    }
    if (channel_bruit) {
        channel_bruit->stop();
        channel_bruit->removeEventListener("soundComplete", mFinBruit);
    }
    channel_bruit = nullptr;
    // The very first footstep over an unknown ground has nothing to play again.
    if (!bruit) return;
    channel_bruit = bruit->play();
    mFinBruit = channel_bruit->addEventListener("soundComplete",
                                                Listener::weak(this, [](Hero& hero, Event&) { hero.joueBruit(); }));
}

void Hero::onDispose() {
    texteMot->removeFromParent(true);
    texteMot = nullptr;
    // The clip leaves the juggler with the hero rather than running on unseen.
    heroVertical->removeFromParent();
    Constants::_juggler->remove(heroVertical.get());
    if (channel_bruit) {
        channel_bruit->stop();
        channel_bruit->removeEventListener("soundComplete", mFinBruit);
    }
    Sprite::onDispose();
}
