/*
 * Builds the dragon figure from store textures and animates it each frame. setup creates every
 * child, tints the segments and wings by variant from kTeintes, and starts the flame and the two
 * wing tweens on the shared juggler. update then moves the eye towards the hero and gives each
 * child its own bobbing offset. update throws if called before setup, because it needs the eye.
 */
#include "displayObjects/Dragon.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>

#include "platform/animation/Juggler.h"
#include "platform/animation/Tween.h"
#include "platform/display/Image.h"
#include "platform/animation/MovieClip.h"
#include "shell/Constants.h"
#include "shell/Interface.h"
#include "platform/textures/AssetManager.h"

namespace {
// The eye's place in the head group, by variant.
constexpr double kOeilX[4] = {69, 72, 71, 72};
constexpr double kOeilY[4] = {7, 2, 2, 2};

// Tints by variant of "dragon_01" to "dragon_08"; the wings take the tint of "dragon_05".
constexpr std::uint32_t kTeintes[8][4] = {
    {0xB42A2F, 0xDDE645, 0xB42A2F, 0xB42A2F}, {0xEACA31, 0xDDE645, 0xE06732, 0xF0AC37},
    {0xDDE645, 0xEACA31, 0xF0AC37, 0xDDE645}, {0xEACA31, 0xEACA31, 0xEACA31, 0xF0AC37},
    {0xE06732, 0xF0AC37, 0xDDE645, 0xB42A2F}, {0xEACA31, 0xE06732, 0xEACA31, 0xF0AC37},
    {0xDDE645, 0xE06732, 0xF0AC37, 0xDDE645}, {0xEACA31, 0xB42A2F, 0xE06732, 0xF0AC37},
};

// Swings the wing from its start angle to 0 and back, for ever.
void battement(const std::shared_ptr<Image>& aile) {
    auto tween = std::make_shared<Tween>(aile, 1.05);
    tween->setReverse(true);
    tween->setRepeatCount(0);
    tween->rotateTo(0);
    Constants::_juggler->add(tween);
}
}  // namespace

Dragon::Dragon(int id) : _id(variante(id)) {}

void Dragon::setup() {
    Opposant::setup();
    // The table column for this variant: variant 1 reads index 0.
    const int v = _id - 1;

    // The flame uses every texture whose name starts with "feu" and is added to the juggler so it
    // plays.
    auto feu = std::make_shared<MovieClip>(Interface::assets()->getTextures("feu"), 10);
    feu->alignPivot();
    feu->setPivotY(feu->height() - 15);
    addChild(feu);
    Constants::_juggler->add(feu);

    std::shared_ptr<Image> segments[8];
    // Each segment is kept in segments, so the tints can be applied after all eight exist.
    auto segment = [&](int numero, double x, DisplayObjectContainer& parent) {
        auto image = Interface::image(nom("dragon_0", numero));
        image->alignPivot();
        image->setX(x);
        parent.addChild(image);
        segments[numero - 1] = image;
    };
    segment(1, 30, *this);
    segment(2, 50, *this);
    segment(3, 90, *this);
    segment(4, 130, *this);

    auto ailes = std::make_shared<Sprite>();
    segment(5, 0, *ailes);
    // Odd variants use wing shape 1 and even variants shape 2. Variant 3, for example, uses
    // "dragon_aile_01_02" and "dragon_aile_01_01".
    const int forme = _id % 2 == 1 ? 1 : 2;
    auto arriere = Interface::image(nom("dragon_aile_0", forme) + "_02");
    // The back wing pivots at its bottom-right and the front wing at its bottom-left. Each starts
    // 0.3 off zero on opposite sides and swings to 0.
    arriere->setPivotX(arriere->width());
    arriere->setPivotY(arriere->height());
    arriere->setRotation(-0.3);
    battement(arriere);
    ailes->addChild(arriere);
    auto avant = Interface::image(nom("dragon_aile_0", forme) + "_01");
    avant->setPivotY(avant->height());
    avant->setRotation(0.3);
    battement(avant);
    ailes->addChild(avant);
    addChild(ailes);
    ailes->setX(160);

    segment(6, 200, *this);
    segment(7, 240, *this);
    segment(8, 280, *this);

    // Segment i takes row i and column v. Variant 2, for example, gives segment 2 the colour
    // 0xEACA31.
    for (int i = 0; i < 8; ++i) segments[i]->setColor(kTeintes[i][v]);
    arriere->setColor(kTeintes[4][v]);
    avant->setColor(kTeintes[4][v]);

    auto groupeTete = std::make_shared<Sprite>();
    auto tete = Interface::image(nom("dragon_tete_", _id));
    tete->setPivotY(tete->height() - 50);
    groupeTete->addChild(tete);
    mOeil = Interface::image("dragon_oeil");
    mOeil->alignPivot();
    mOeil->setX(kOeilX[v]);
    mOeil->setY(kOeilY[v]);
    groupeTete->addChild(mOeil);
    addChild(groupeTete);
    groupeTete->setX(280);
}

void Dragon::update(int heroX) {
    if (!mOeil) throw std::logic_error("Dragon::update before setup");
    // The eye shifts 1 per 100 units the hero is right of 280. With the hero at 380, variant 1's
    // eye sits at 69 + 1 = 70.
    mOeil->setX((heroX - 280.0) / 100 + kOeilX[_id - 1]);
    const int n = numChildren();
    for (int i = 0; i < n; ++i) {
        auto child = getChildAt(i);
        // Each frame adds a cosine to each child's y, so each child bobs. The phase is 10 ticks
        // later per child index, which makes the ripple travel along the body.
        child->setY(child->y() + std::cos((ticks + 10 * i) / 10.0) * 1.3);
    }
    // Opposant's update runs after the dragon's own movement.
    Opposant::update(heroX);
}
