/*
 * Builds the right-hand tableau once, in the constructor. It lays the page picture, then for "fin"
 * a tinted result background with the lost or the won scene, chosen by comparing the score with
 * scoreMin; any other mode gives the intro. Figures come from figure(), already set up, and tweens
 * and clips go on the shared juggler. update must be called each frame to animate the figures and
 * emitters that were made.
 */
#include "displayObjects/PageFinDroite.h"

#include "platform/animation/Juggler.h"
#include "platform/animation/Tween.h"
#include "platform/display/Image.h"
#include "platform/animation/MovieClip.h"
#include "displayObjects/Dragon.h"
#include "displayObjects/EmetteurCoeur.h"
#include "displayObjects/EmetteurSimple.h"
#include "displayObjects/Fee.h"
#include "displayObjects/Ogre.h"
#include "displayObjects/PageDroite.h"
#include "displayObjects/PageIllustration.h"
#include "displayObjects/Sorciere.h"
#include "platform/geom/Point.h"
#include "shell/Constants.h"
#include "shell/Interface.h"
#include "platform/textures/AssetManager.h"
#include "utils/GenreOpposant.h"

namespace {
// The introduction's four figures, smaller than in play.
constexpr double kEchelleIntro = 0.6;

// An opponent figure of that variant, set up, centred on (x, y) of the page.
template <class Figure>
std::shared_ptr<Figure> figure(Sprite& page, int variante, double x, double y) {
    auto f = std::make_shared<Figure>(variante);
    // setup comes first because the figure has no parts before it, so the pivot is aligned to what
    // setup built.
    f->setup();
    f->alignPivot();
    f->setX(x);
    f->setY(y);
    page.addChild(f);
    return f;
}

// Swells (or shrinks back) to `echelle` for 0.4 s after `retard`, then again every 3.3 s.
void respiration(const std::shared_ptr<DisplayObject>& cible, double echelle, double retard) {
    auto tween = std::make_shared<Tween>(cible, 0.4, "linear");
    tween->scaleTo(echelle);
    tween->setDelay(retard);
    // A repeat count of 0 with 2.9 s between runs gives the 3.3 s cycle, 0.4 s of motion plus the
    // pause.
    tween->setRepeatCount(0);
    tween->setRepeatDelay(2.9);
    Constants::_juggler->add(tween);
}
}  // namespace

PageFinDroite::PageFinDroite(const std::string& mode) {
    // The tableau is placed from the centre of the page picture; the page hangs from its corner.
    auto papier = PageDroite::pose(*this);
    setPivotX(papier->width() * -0.5);
    setPivotY(papier->height() * -0.5);

    if (mode == "fin") {
        auto fond = Interface::image("fondResultat");
        fond->alignPivot();
        addChild(fond);
        teinteFond(*fond);
        // Only a score below the minimum loses; an equal score wins.
        if (Constants::score < Constants::scoreMin)
            setupPerdu();
        else
            setupGagne();
    } else {
        setupIntro();
    }

    // The right page starts one unit left of the stage's middle, and the left pages one unit right
    // of it. The height used includes every figure and prop of the tableau.
    setX(Constants::GameWidth * 0.5 - 1);
    setY((Constants::GameHeight - height()) * 0.5);
}

std::shared_ptr<Image> PageFinDroite::accessoire(const std::string& texture, double x, double y) {
    auto picture = Interface::image(texture);
    picture->alignPivot();
    picture->setX(x);
    picture->setY(y);
    addChild(picture);
    return picture;
}

void PageFinDroite::fumee(double x, double y) {
    emetteurSimple = std::make_shared<EmetteurSimple>();
    addChild(emetteurSimple);
    // The smoke starts from (x, y) of the page.
    emetteurSimple->setup(std::make_shared<Point>(x, y), Interface::assets()->getTexture("fumee"));
}

void PageFinDroite::teinteFond(Image& fondResultat) {
    // An unknown opponent type leaves the background untinted.
    if (auto teinte = PageIllustration::teinteFond(Constants::opposantGenre)) fondResultat.setColor(*teinte);
}

void PageFinDroite::setupIntro() {
    auto clip = std::make_shared<MovieClip>(Interface::assets()->getTextures("dragon_generateur"), 8);
    Constants::_juggler->add(clip);
    clip->setX(160);
    clip->setY(-135);
    addChild(clip);
    // The intro shows variants 1 of the dragon and the ogre, and variants 2 of the fairy and the
    // witch.
    dragon = figure<Dragon>(*this, 1, 10, -320);
    ogre = figure<Ogre>(*this, 1, 10, -90);
    fee = figure<Fee>(*this, 2, -100, 40);
    sorciere = figure<Sorciere>(*this, 2, 100, 90);
    // At full size the four would pile onto each other at these places: smaller, each reads alone.
    for (DisplayObject* f : {static_cast<DisplayObject*>(dragon.get()), static_cast<DisplayObject*>(ogre.get()),
                             static_cast<DisplayObject*>(fee.get()), static_cast<DisplayObject*>(sorciere.get())}) {
        f->setScaleX(kEchelleIntro);
        f->setScaleY(kEchelleIntro);
    }
    // The hero's picture, at 80%.
    auto tavrolin = accessoire("animpersoVertical_05", 15, 380);
    tavrolin->setScaleX(0.8);
    tavrolin->setScaleY(0.8);
    accessoire("crane", 50, 230);
    accessoire("grenouille_cuisse", -80, 180);
    accessoire("grenouille_corps", -80, 160);
}

void PageFinDroite::setupGagne() {
    coeurs = std::make_shared<EmetteurCoeur>();
    addChild(coeurs);
    // The hearts start from the page centre, shifted below once the figure is known.
    coeurs->setup(std::make_shared<Point>(0, 0));
    coeurs->delai = 30;
    coeurs->actif = true;  // a heart every 30 ticks, without a single good word

    const GenreOpposant* genre = GenreOpposant::de(Constants::opposantGenre);
    // When the type is unknown no figure is made and this offset keeps its default value.
    Point decalage;  // where the hearts start, from the page centre
    if (genre) {
        const int variante = genre->variante(Constants::opposant);
        switch (genre->type) {
            case GenreOpposant::Dragon:
                dragon = figure<Dragon>(*this, variante, 0, 0);
                decalage = Point(90, -30);
                break;
            case GenreOpposant::Fee:
                fee = figure<Fee>(*this, variante, 0, 0);
                decalage = Point(-20, -90);
                break;
            case GenreOpposant::Ogre:
                ogre = figure<Ogre>(*this, variante, 0, 0);
                decalage = Point(-10, -210);
                break;
            case GenreOpposant::Sorciere:
                sorciere = figure<Sorciere>(*this, variante, 0, 0);
                decalage = Point(-10, -175);
                break;
        }
    }
    // The emitter holds this shared point, so shifting it after setup moves where the hearts
    // start.
    coeurs->origine->x += decalage.x;
    coeurs->origine->y += decalage.y;
}

void PageFinDroite::setupPerdu() {
    const GenreOpposant* genre = GenreOpposant::de(Constants::opposantGenre);
    // With an unknown type the lost page shows only its background.
    if (!genre) return;
    const int variante = genre->variante(Constants::opposant);
    switch (genre->type) {
        case GenreOpposant::Dragon:
            fumee(0, -35);
            accessoire("dragon_perdu_perso", 0, 0);
            break;
        case GenreOpposant::Fee: {
            // Tavrolin's head on a snail.
            fee = figure<Fee>(*this, variante, 0, -100);
            accessoire("corps_escargot", 0, 70);
            auto coquille = accessoire("coquille_escargot", -3, 75);
            // The shell's pivot sits at its bottom edge.
            coquille->setPivotY(coquille->height());
            accessoire("perso_tete", 50, 50);
            break;
        }
        case GenreOpposant::Ogre:
            ogre = figure<Ogre>(*this, variante, 0, -145);
            fumee(0, 30);
            accessoire("marmite", 0, 95);
            break;
        case GenreOpposant::Sorciere: {
            // A frog in a jar, swelling for 0.4 s and shrinking back every 3.3 s.
            accessoire("grenouille_cuisse_tavrolin", 0, 45);
            auto corps = accessoire("grenouille_corps_tavrolin", 0, 55);
            // The frog's pivot sits at its base, so it swells upwards. Of the two tweens, the
            // first grows it to 1.1 from 2.5 s to 2.9 s and the second brings it back to 1.0 from
            // 2.9 s to 3.3 s. Both then run again 3.3 s later, at 5.8 s and 6.2 s.
            corps->setPivotY(corps->height());
            respiration(corps, 1.1, 2.5);
            respiration(corps, 1.0, 2.9);
            // The jar is added last, so it is drawn over the frog, at 75% opacity.
            accessoire("bocal", 0, 0)->setAlpha(0.75);
            break;
        }
    }
}

void PageFinDroite::update() {
    if (sorciere) sorciere->update(0);
    if (fee) fee->update(0);
    if (ogre) ogre->update(0);
    if (dragon) dragon->update(0);
    if (coeurs) coeurs->update();
    if (emetteurSimple) emetteurSimple->update();
}
