#include "displayObjects/Generateur.h"

#include <algorithm>
#include <cstdint>
#include <numbers>
#include <vector>

#include "platform/animation/Juggler.h"
#include "platform/animation/Tween.h"
#include "platform/audio/Sound.h"
#include "platform/display/Image.h"
#include "platform/animation/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/geom/Point.h"
#include "platform/lang/Math.h"
#include "platform/lang/Std.h"
#include "platform/lang/Utf8.h"
#include "shell/Constants.h"
#include "shell/Interface.h"
#include "platform/textures/AssetManager.h"
#include "utils/GenreOpposant.h"
#include "utils/TypeMot.h"

namespace {
constexpr double kPi = std::numbers::pi;

// The layout below overlaps letter fields by 8 units, a measure made for text fields that
// keep a margin around their text. Ours fit the letter tightly: the margin is counted here,
// so that neighbouring letters touch instead of covering each other.
constexpr double kMarge = 4;
// The words' halo: the right page's paper, this many stage units around each letter.
constexpr std::uint32_t kPapier = 0xFBF4E8;
constexpr double kHalo = 4;

// A creature of two pictures: the first set at its place, the second (`dessus`) turning or
// swelling about its pivot.
std::shared_ptr<DisplayObject> deuxPieces(const char* fixe, Point place, const char* mobile, Point pivot, Point position,
                                          double rotation, std::shared_ptr<DisplayObject>& dessus) {
    auto dessous = Interface::image(fixe);
    dessous->setX(place.x);
    dessous->setY(place.y);
    dessus = Interface::image(mobile);
    dessus->setPivotX(pivot.x);
    dessus->setPivotY(pivot.y);
    dessus->setX(position.x);
    dessus->setY(position.y);
    dessus->setRotation(rotation);
    auto sprite = std::make_shared<Sprite>();
    sprite->addChild(dessous);
    sprite->addChild(dessus);
    return sprite;
}

std::shared_ptr<DisplayObject> dragon() {
    auto clip = std::make_shared<MovieClip>(Interface::assets()->getTextures("dragon_generateur"), 8);
    Constants::_juggler->add(clip);
    auto bob = std::make_shared<Tween>(clip, 1.5, "linear");
    bob->animate("y", clip->y() + 10);
    bob->setRepeatCount(0);
    bob->setReverse(true);
    Constants::_juggler->add(bob);
    return clip;
}

// The voices of each creature, "generateur_" and its opponent's type, by the type's rank:
// numbers drawn from 0 to the count - 1, so the last one registered is never drawn.
constexpr int kVoix[4] = {7, 5, 4, 5};

void ajoute(const std::shared_ptr<Tween>& tween) { Constants::_juggler->add(tween); }
}  // namespace

Generateur::Generateur() { setName("generateur"); }

void Generateur::borde(TextField& texte) { texte.setHalo(kHalo, kPapier); }

void Generateur::setup(int typeOpposant) {
    type = typeOpposant;
    switch (type) {
        case GenreOpposant::Fee:
            mCreature = deuxPieces("oiseau_corps", {18, 42}, "oiseau_tete", {24, 26}, {24, 26}, -kPi / 8, mMobile);
            break;
        case GenreOpposant::Ogre: mCreature = Interface::image("crane"); break;
        case GenreOpposant::Dragon: mCreature = dragon(); break;
        default:
            mCreature = deuxPieces("grenouille_cuisse", {0, 23}, "grenouille_corps", {28, 70}, {60, 70}, 0, mMobile);
            break;
    }
    addChild(mCreature);
    if (type != GenreOpposant::Fee) {
        mCreature->setScaleX(0.7);
        mCreature->setScaleY(0.7);
    }
    mCreature->alignPivot();
    // The origin at the creature's feet, as every figure of the page has it: the depth sort
    // compares where the figures stand.
    setPivotY(mCreature->getBounds(this).bottom());

    ticks = 0;
    ticksDepart = Constants::tick;
    delaiBase = 120;
    delai = delaiBase + Math::round(Math::random() * delaiBase);
    spriteMot = std::make_shared<Sprite>();
    setAlpha(0);
    addMot();
    addChild(spriteMot);
}

void Generateur::relanceDelai() {
    ticks = 0;
    ticksDepart = Constants::tick;
    delai = delaiBase + Math::round(Math::random() * delaiBase);
}

void Generateur::addMot() {
    motTouchable = false;
    ++mNumeroMot;
    const int k = Math::round(Math::random() * 3 - 0.5);
    const TypeMot& sorte = TypeMot::kTous[k];
    typeMot = sorte.nom;
    const bool bon = Math::round(Math::random()) == 0;
    const Constants::WordList& mots = sorte.liste(bon);
    const int n = mots ? static_cast<int>(mots->size()) : 0;
    // The ends of a list come up half as often as the others; an empty list gives no word.
    const int index = Math::round(Math::random() * (n - 1));
    stringMot = index >= 0 && index < n ? std::optional<std::string>((*mots)[index]) : std::nullopt;

    const std::string mot = stringMot.value_or("");
    const double hauteurPerso = mCreature->height();
    std::vector<std::shared_ptr<TextField>> lettres;
    // Each letter's field as the layout counts it, margins included, and where it starts.
    std::vector<double> largeurs, departs;
    double bord = 0;  // the right edge of the fields placed so far
    for (char c : mot) {
        auto lettre = std::make_shared<TextField>(500, 500, Utf8::encode(std::string(1, c)), "Quicksand Bold", 22,
                                                  0x23203D, false);
        spriteMot->addChild(lettre);
        lettre->setAutoSize("bothDirections");
        borde(*lettre);
        // The word's width with the new field still at 0: its own width, or the edge before it.
        largeurs.push_back(lettre->width() + 2 * kMarge);
        departs.push_back(std::max(bord, largeurs.back()));
        bord = departs.back() + largeurs.back();
        lettre->setY(-0.5 * hauteurPerso - 10);
        lettre->setAlpha(0);
        lettre->setColor(sorte.couleurLettre);
        lettres.push_back(lettre);
    }
    // Each field overlaps the one before it by 8 units, the first at x 0; the word is centred
    // over the creature.
    double largeurMot = 0;
    for (std::size_t j = 0; j < lettres.size(); ++j) {
        const double depart = departs[j] - 8.0 * j - largeurs[0];
        lettres[j]->setX(depart + kMarge);
        largeurMot = std::max(largeurMot, depart + largeurs[j]);
    }
    spriteMot->setPivotX(largeurMot * 0.5);

    for (std::size_t j = 0; j < lettres.size(); ++j) {
        auto tween = std::make_shared<Tween>(lettres[j], 0.7, "easeOutElastic");
        tween->fadeTo(1);
        tween->animate("y", lettres[j]->y() - 20);
        tween->setDelay(j / 12.0);
        // The word becomes takeable when its last letter is in place; a word taken or dropped
        // meanwhile no longer counts. The tween keeps the source alive until then.
        if (j + 1 == lettres.size())
            tween->setOnComplete(Callback<>::strong(this, [numero = mNumeroMot](Generateur& source) {
                if (source.mNumeroMot == numero) source.motTouchable = true;
            }));
        _tween = tween;
        ajoute(tween);
    }

    const std::string voix = "generateur_" + std::string(GenreOpposant::kTous[type].nom) + "_";
    bruit = Interface::assets()->getSound(voix + std::to_string(Std::toInt(Math::random() * kVoix[type])));
    // Silent while the page fades the source in.
    if (alpha() == 1 && bruit) bruit->play();
}

void Generateur::update() {
    ticks = Constants::tick - ticksDepart;
    if (ticks >= delai) changeMot();
}

void Generateur::changeMot() {
    // The next word's time starts now, not when the fade ends.
    relanceDelai();
    animPerso();
    auto fondu = std::make_shared<Tween>(spriteMot, 0.3, "linear");
    fondu->fadeTo(0);
    fondu->animate("y", spriteMot->y() - 30);
    // A disposed source draws no more words and speaks no more.
    fondu->setOnComplete(Callback<>::weak(this, [](Generateur& source) {
        if (source.isDisposed()) return;
        source.retireLettres();
        source.spriteMot->setAlpha(1);
        source.spriteMot->setY(source.spriteMot->y() + 30);
        source.addMot();
    }));
    _tween = fondu;
    ajoute(fondu);
}

void Generateur::animPerso() {
    if (type == GenreOpposant::Fee) {
        // The bird lifts its head.
        auto tween = std::make_shared<Tween>(mMobile, 0.3, "easeOut");
        tween->animate("y", mMobile->y() - 10);
        tween->rotateTo(0);
        tween->setReverse(true);
        tween->setRepeatCount(2);
        ajoute(tween);
    } else if (type == GenreOpposant::Ogre) {
        struct Secousse {
            double duree, angle, retard;
        };
        // The third starts before the second ends.
        constexpr Secousse kSecousses[] = {
            {0.07, kPi / 8, 0}, {0.14, -kPi / 8, 0.07}, {0.105, kPi / 16, 0.14}, {0.07, -kPi / 16, 0.245}, {0.03, 0, 0.315},
        };
        for (const Secousse& s : kSecousses) {
            auto tween = std::make_shared<Tween>(mCreature, s.duree, "linear");
            tween->rotateTo(s.angle);
            tween->setDelay(s.retard);
            ajoute(tween);
        }
    } else if (type == GenreOpposant::Sorciere) {
        // The frog swells.
        auto tween = std::make_shared<Tween>(mMobile, 0.3, "easeOut");
        tween->scaleTo(1.1);
        tween->setReverse(true);
        tween->setRepeatCount(2);
        ajoute(tween);
    }
}

void Generateur::retireLettres() {
    spriteMot->removeChildren(0, -1, true);
}

void Generateur::removeMot() {
    retireLettres();
    relanceDelai();
    addMot();
}

void Generateur::onDispose() {
    if (spriteMot) retireLettres();
    Sprite::onDispose();
}
