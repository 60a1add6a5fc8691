#include "displayObjects/Generateur.h"

#include <algorithm>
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

namespace {
constexpr double kPi = std::numbers::pi;

// The layout below overlaps letter fields by 8 units, a measure made for text fields that
// keep a margin around their text. Ours fit the letter tightly: the margin is counted here,
// so that neighbouring letters touch instead of covering each other.
constexpr double kMarge = 4;
// The words' halo: the right page's paper, this many stage units around each letter.
constexpr std::uint32_t kPapier = 0xFBF4E8;
constexpr double kHalo = 4;

std::shared_ptr<Image> image(const std::string& texture) {
    return std::make_shared<Image>(Interface::assets()->getTexture(texture));
}

// A creature of two pictures: the first set at its place, the second turning or swelling about
// its pivot.
std::shared_ptr<DisplayObject> deuxPieces(const char* fixe, Point place, const char* mobile, Point pivot, Point position,
                                          double rotation) {
    auto dessous = image(fixe);
    dessous->setX(place.x);
    dessous->setY(place.y);
    auto dessus = image(mobile);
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

// The voices of each creature; the last one registered is never drawn.
struct Voix {
    const char* prefixe;
    int tirage;
};
constexpr Voix kVoix[] = {
    {"generateur_fee_", 7},
    {"generateur_ogre_", 5},
    {"generateur_dragon_", 4},
    {"generateur_sorciere_", 5},
};

const Constants::WordList& liste(const std::string& typeMot, bool bon) {
    if (typeMot == "verbe") return bon ? Constants::bonLexiqueVerbes : Constants::mauvaisLexiqueVerbes;
    if (typeMot == "adjectif") return bon ? Constants::bonLexiqueAdjectifs : Constants::mauvaisLexiqueAdjectifs;
    return bon ? Constants::bonLexiqueNoms : Constants::mauvaisLexiqueNoms;
}

void ajoute(const std::shared_ptr<Tween>& tween) { Constants::_juggler->add(tween); }
}  // namespace

Generateur::Generateur() { setName("generateur"); }

std::optional<std::uint32_t> Generateur::couleurLettre(const std::string& typeMot) {
    if (typeMot == "nom") return 0x8B2E8A;
    if (typeMot == "verbe") return 0x2C6223;
    if (typeMot == "adjectif") return 0x202F7C;
    return std::nullopt;
}

void Generateur::borde(TextField& texte) { texte.setHalo(kHalo, kPapier); }

void Generateur::setup(int typeOpposant) {
    type = typeOpposant;
    std::shared_ptr<DisplayObject> perso;
    switch (type) {
        case 0: perso = deuxPieces("oiseau_corps", {18, 42}, "oiseau_tete", {24, 26}, {24, 26}, -kPi / 8); break;
        case 1: perso = image("crane"); break;
        case 2: perso = dragon(); break;
        default: perso = deuxPieces("grenouille_cuisse", {0, 23}, "grenouille_corps", {28, 70}, {60, 70}, 0); break;
    }
    addChild(perso);
    if (type != 0) {
        perso->setScaleX(0.7);
        perso->setScaleY(0.7);
    }
    perso->alignPivot();
    setPivotY(height());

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
    typeMot = k == 0 ? "verbe" : (k == 1 ? "adjectif" : "nom");
    const bool bon = Math::round(Math::random()) == 0;
    const Constants::WordList& mots = liste(typeMot, bon);
    const int n = mots ? static_cast<int>(mots->size()) : 0;
    // The ends of a list come up half as often as the others; an empty list gives no word.
    const int index = Math::round(Math::random() * (n - 1));
    stringMot = index >= 0 && index < n ? std::optional<std::string>((*mots)[index]) : std::nullopt;

    const std::string mot = stringMot.value_or("");
    const double hauteurPerso = creature()->height();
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
        if (auto couleur = couleurLettre(typeMot)) lettre->setColor(*couleur);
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

    const Voix& voix = kVoix[type];
    bruit = Interface::assets()->getSound(voix.prefixe + std::to_string(Std::toInt(Math::random() * voix.tirage)));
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
    auto perso = creature();
    if (type == 0) {
        auto tete = std::static_pointer_cast<Sprite>(perso)->getChildAt(-1);
        auto tween = std::make_shared<Tween>(tete, 0.3, "easeOut");
        tween->animate("y", tete->y() - 10);
        tween->rotateTo(0);
        tween->setReverse(true);
        tween->setRepeatCount(2);
        ajoute(tween);
    } else if (type == 1) {
        struct Secousse {
            double duree, angle, retard;
        };
        // The third starts before the second ends.
        constexpr Secousse kSecousses[] = {
            {0.07, kPi / 8, 0}, {0.14, -kPi / 8, 0.07}, {0.105, kPi / 16, 0.14}, {0.07, -kPi / 16, 0.245}, {0.03, 0, 0.315},
        };
        for (const Secousse& s : kSecousses) {
            auto tween = std::make_shared<Tween>(perso, s.duree, "linear");
            tween->rotateTo(s.angle);
            tween->setDelay(s.retard);
            ajoute(tween);
        }
    } else if (type == 3) {
        auto corps = std::static_pointer_cast<Sprite>(perso)->getChildAt(-1);
        auto tween = std::make_shared<Tween>(corps, 0.3, "easeOut");
        tween->scaleTo(1.1);
        tween->setReverse(true);
        tween->setRepeatCount(2);
        ajoute(tween);
    }
}

void Generateur::retireLettres() {
    while (spriteMot->numChildren() > 0) spriteMot->removeChildAt(-1, true);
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
