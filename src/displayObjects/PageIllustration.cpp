#include "displayObjects/PageIllustration.h"

#include <cmath>
#include <numbers>
#include <typeinfo>

#include "platform/animation/Juggler.h"
#include "platform/animation/Tween.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"
#include "displayObjects/Dragon.h"
#include "displayObjects/EmetteurCoeur.h"
#include "displayObjects/EmetteurPoussiere.h"
#include "displayObjects/Fee.h"
#include "displayObjects/Foret.h"
#include "displayObjects/Generateur.h"
#include "displayObjects/Hero.h"
#include "displayObjects/Marecage.h"
#include "displayObjects/Montagne.h"
#include "displayObjects/Ogre.h"
#include "displayObjects/PageDroite.h"
#include "displayObjects/Sorciere.h"
#include "displayObjects/Volcan.h"
#include "platform/lang/Math.h"
#include "platform/lang/Std.h"
#include "platform/lang/Trace.h"
#include "shell/Constants.h"
#include "shell/Interface.h"
#include "utils/Collide.h"
#include "utils/GenreOpposant.h"
#include "utils/SortY.h"

namespace {
constexpr double kPi = std::numbers::pi;

// Where each opponent stands and where its hearts start, by its type's rank.
struct Reglage {
    double x, xParLargeur;  // the figure's x: x + xParLargeur × its width
    double y;               // the level of its feet after set-up...
    double decalage;        // ...then moved by this (the entrance brings it 50 lower still)
    double coeurX, coeurXParLargeur, coeurY;  // the hearts' shift from the figure's top-left corner
    int teinte;             // the background's tint; the fairy's is drawn per variant
};
constexpr Reglage kReglages[4] = {
    {0, 0.5, -150, -10, -7, 0, 20, 0},             // fairy
    {0, 0.5, -125, 15, -20, 0, 30, 0x8998BF},      // ogre
    {17, 0, -160, 30, 0, 0.6, -15, 0xBC8FCC},      // dragon
    {0, 0.5, -155, 50, -20, 0, 50, 0x7DB38F},      // witch
};

// A fade to full opacity on the game juggler.
std::shared_ptr<Tween> fonduEntrant(std::shared_ptr<DisplayObject> cible, double duree, double retard) {
    auto tween = std::make_shared<Tween>(std::move(cible), duree, "easeOut");
    tween->fadeTo(1);
    tween->setDelay(retard);
    Constants::_juggler->add(tween);
    return tween;
}
}  // namespace

PageIllustration::PageIllustration() {
    if (const GenreOpposant* genre = GenreOpposant::de(Constants::opposantGenre)) type = genre->type;
}

std::optional<int> PageIllustration::teinteFond(const std::string& nom) {
    const GenreOpposant* genre = GenreOpposant::de(nom);
    if (!genre) return std::nullopt;
    return genre->type == GenreOpposant::Fee ? Constants::fondFee : kReglages[genre->type].teinte;
}

int PageIllustration::variante() const { return GenreOpposant::kTous[type].variante(Constants::opposant); }

void PageIllustration::setup() {
    hero = std::make_shared<Hero>();
    mFond = Interface::image("fond_blanc");
    mFond->alignPivot();
    addChild(mFond);
    switch (type) {
        case GenreOpposant::Fee: setupFee(); break;
        case GenreOpposant::Ogre: setupOgre(); break;
        case GenreOpposant::Dragon: setupDragon(); break;
        default: setupSorciere(); break;
    }

    auto papier = PageDroite::pose(*this);

    // The box's top-left corner goes on the spine, the page's origin to the stage's middle height.
    setPivotX(width() * -0.5);
    setPivotY(height() * -0.5);
    setY((Constants::GameHeight - height()) * 0.5);
    setX(Constants::GameWidth * 0.5 - 1);

    hero->setup();
    hero->setX(0);
    hero->setY(210);
    hero->setAlpha(0);
    hero->motAuDessus = true;
    // Both pages, where the page pictures lie (the page's box may reach past its picture): the
    // left one, the same picture, ends on the spine one unit right of the middle of the stage.
    const Rectangle cadre = papier->getBounds(this);
    const Point coin = transformationMatrix().transformPoint(Point(cadre.x, cadre.y));
    const double gauche = Constants::GameWidth * 0.5 + 1 - cadre.width;
    heroZone = Rectangle(gauche, coin.y, coin.x + cadre.width - gauche, cadre.height);
    // The feet keep half the figure's width from the outer edges, so that all of it stands on
    // the pages; a tap, never above the pages, sends them lower than the figure is high.
    const double demiCorps = hero->heroIdle->width() * 0.5;
    hero->limites = Rectangle(heroZone.x + demiCorps, heroZone.y, heroZone.width - 2 * demiCorps, heroZone.height);

    placeGenerateurs();

    const Reglage& r = kReglages[type];
    // The pivot goes where the figure touches the ground, whatever stands above its origin
    // (the dragon's wings and head rise above its body line).
    opposant->setPivotY(opposant->getBounds(opposant.get()).bottom());
    opposant->setY(opposant->y() + r.decalage);

    const double largeur = opposant->width();
    auto origine = std::make_shared<Point>(opposant->x() - largeur * 0.5, opposant->y() - opposant->height());
    emetteurCoeur = std::make_shared<EmetteurCoeur>();
    emetteurCoeur->setup(origine);
    emetteurPoussiere = std::make_shared<EmetteurPoussiere>();
    emetteurPoussiere->setup(hero);
    origine->x += r.coeurX + r.coeurXParLargeur * largeur;
    origine->y += r.coeurY;

    illustration->addChild(hero);
    for (auto* source : generateurs()) illustration->addChild(*source);
    illustration->addChild(emetteurCoeur);
    illustration->addChild(emetteurPoussiere);
    illustration->addChild(opposant);
    illustration->sortChildren(SortY::sort);
}

void PageIllustration::setupFee() {
    auto fee = std::make_shared<Fee>(variante());
    auto foret = std::make_shared<Foret>(variante());
    couleurFond = Constants::opposant == 0 || Constants::opposant == 2 ? 0xA9E1BA : 0xE2DA91;
    Constants::fondFee = couleurFond;  // the result page shows the same background
    installe(fee, foret, couleurFond);
}

void PageIllustration::setupOgre() {
    auto ogre = std::make_shared<Ogre>(variante());
    installe(ogre, std::make_shared<Montagne>(), kReglages[GenreOpposant::Ogre].teinte);
}

void PageIllustration::setupDragon() {
    auto dragon = std::make_shared<Dragon>(variante());
    installe(dragon, std::make_shared<Volcan>(), kReglages[GenreOpposant::Dragon].teinte);
}

void PageIllustration::setupSorciere() {
    auto sorciere = std::make_shared<Sorciere>(variante());
    installe(sorciere, std::make_shared<Marecage>(), kReglages[GenreOpposant::Sorciere].teinte);
}

void PageIllustration::installe(std::shared_ptr<Opposant> figure, std::shared_ptr<Decor> decor, int teinte) {
    const Reglage& r = kReglages[type];
    opposant = std::move(figure);
    opposant->setup();
    const double largeur = opposant->width();
    opposant->setPivotX(largeur * 0.5);
    opposant->setX(r.x + r.xParLargeur * largeur);
    opposant->setAlpha(0);
    opposant->setY(r.y);
    illustration = std::move(decor);
    mFond->setColor(teinte);
    mFond->setAlpha(0);
    addChild(illustration);
}

void PageIllustration::placeGenerateurs() {
    // A ring of radius 150 around (0, 280), a quarter turn between sources, turned at random.
    const double depart = Math::random() * kPi * 2;
    int k = 0;
    for (auto* source : generateurs()) {
        auto& generateur = *source = std::make_shared<Generateur>();
        generateur->setup(type);
        const double angle = depart + k++ * (2 * kPi * 0.25);
        generateur->setX(std::cos(angle) * 150);
        // Each creature's feet half its height above its point of the ring.
        generateur->setY(std::sin(angle) * 150 + 280 - generateur->creature()->height() * 0.5);
        generateur->setAlpha(0);
        // A creature left of the centre is mirrored; its word is not.
        if (generateur->x() < 0) {
            const auto& creature = generateur->creature();
            creature->setScaleX(-creature->scaleX());
        }
    }
}

void PageIllustration::update() {
    opposant->update(Std::toInt(hero->x()));
    hero->update();
    emetteurCoeur->update();
    emetteurPoussiere->update();
    illustration->update();
    for (auto* source : generateurs()) (*source)->update();
    illustration->sortChildren(SortY::sort);
    if (hero->vitesseX == 0 && hero->vitesseY == 0 && hero->aBouge) attrape();
}

void PageIllustration::draw(QuadSink& sink, const Matrix& ownToStage, float alpha) const {
    Sprite::draw(sink, ownToStage, alpha);
    // The carried word over every figure and word of the page, wherever the hero stands.
    if (hero) hero->dessineMot(sink);
}

void PageIllustration::attrape() {
    // Every source under the label gives up its word; the label keeps the last one's.
    const int n = illustration->numChildren();
    for (int i = 0; i < n; ++i) {
        DisplayObject& enfant = *illustration->getChildAt(i);
        if (typeid(enfant) != typeid(Generateur)) continue;
        auto& source = static_cast<Generateur&>(enfant);
        if (Collide::collide(*hero->texteMot, *source.spriteMot) && source.motTouchable) {
            hero->changeText(source.stringMot.value_or(""), source.typeMot);
            source.removeMot();
        }
    }
}

void PageIllustration::apparitionIllustration() {
    tween = fonduEntrant(mFond, 1.0, 0);
    tween = fonduEntrant(hero, 0.7, 1.0);
    auto arrivee = fonduEntrant(opposant, 0.7, 1.0);
    arrivee->animate("y", opposant->y() + 50);
    tween = arrivee;
    animDebut(*illustration, 0);
    animDebut(static_cast<DisplayObjectContainer&>(*illustration->getChildByName("sol")), 0);
}

void PageIllustration::animDebut(DisplayObjectContainer& container, int index) {
    const int n = container.numChildren();
    for (int i = index; i < n; ++i) {
        auto enfant = container.getChildAt(i);
        const std::string& nom = enfant->name();
        if (nom == "hero" || nom == "opposant" || nom == "sol") continue;
        // From 25 units further out on its own side; a child at x 0 comes from the right.
        const double ecart = enfant->x() < 0 ? -25 : 25;
        enfant->setX(enfant->x() + ecart);
        enfant->setAlpha(0);
        auto glisse = fonduEntrant(enfant, 0.7, Math::random() * 0.5);
        glisse->animate("x", enfant->x() - ecart);
        tween = glisse;
    }
}

void PageIllustration::onDispose() {
    // Each figure leaves the decor as it is disposed, so the decor's own dispose does not
    // reach it a second time.
    auto retire = [](auto& figure) {
        if (figure) figure->removeFromParent(true);
        figure = nullptr;
    };
    retire(opposant);
    retire(hero);
    for (auto* source : generateurs()) retire(*source);
    retire(emetteurCoeur);
    Sprite::onDispose();
    trace("dispose illustration");
}
