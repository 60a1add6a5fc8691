/*
 * Tests the four opponent figures, each built from a kind and a variant, set up, then driven by
 * update with the hero's x. The helpers build a figure, reach into its display tree by child index
 * to find the eyes, and compare their x positions within 1e-9. The tests cover eyes that track the
 * hero, animation counted in ticks since setup, the dragon's flame and wing tweens on the shared
 * juggler, tints, and refused variants. Constants::tick and Constants::_juggler are globals that
 * the tests write and the figures read, so each case sets the clock before it builds or updates.
 */
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/animation/Juggler.h"
#include "platform/display/Image.h"
#include "platform/animation/MovieClip.h"
#include "displayObjects/Dragon.h"
#include "displayObjects/Fee.h"
#include "displayObjects/FigureFixture.h"
#include "displayObjects/Ogre.h"
#include "displayObjects/Sorciere.h"
#include "shell/Interface.h"
#include "platform/textures/AssetManager.h"
#include "platform/textures/Texture.h"

namespace {

// Selects which subclass build makes; name turns it into the label used in failure messages.
enum class Kind { Dragon, Fee, Ogre, Sorciere };

const char* name(Kind kind) {
    switch (kind) {
        case Kind::Dragon: return "dragon";
        case Kind::Fee: return "fee";
        case Kind::Ogre: return "ogre";
        case Kind::Sorciere: return "sorciere";
    }
    // Reached only for a value outside the four enumerators, so a message still prints something.
    return "?";
}

// Made and set up as the pages do.
std::shared_ptr<Opposant> build(Kind kind, int variant) {
    std::shared_ptr<Opposant> figure;
    switch (kind) {
        case Kind::Dragon: figure = std::make_shared<Dragon>(variant); break;
        case Kind::Fee: figure = std::make_shared<Fee>(variant); break;
        case Kind::Ogre: figure = std::make_shared<Ogre>(variant); break;
        case Kind::Sorciere: figure = std::make_shared<Sorciere>(variant); break;
    }
    // Setup runs here, so every test starts from a figure set up the same way. The throws for
    // variants 0 and 5 in VariantsOutsideOneToFourAreRefused must come out of this call, whether
    // from the constructor or from setup.
    figure->setup();
    return figure;
}

DisplayObjectContainer& container(const std::shared_ptr<DisplayObject>& object) {
    // A reference dynamic_cast throws std::bad_cast when the child is not a container, so a wrong
    // index fails the test at once.
    return dynamic_cast<DisplayObjectContainer&>(*object);
}

// The eyes that follow the hero, in their order of creation.
std::vector<std::shared_ptr<DisplayObject>> eyes(Kind kind, Opposant& figure) {
    // Eyes are found only by their place in the tree, so reordering a figure's children breaks
    // these lookups. The dragon's eye is under the child at index -1, the ogre's are children 1
    // and 2 of the tronc's child at index -1, and the witch's are under tete.
    switch (kind) {
        case Kind::Dragon: return {container(figure.getChildAt(-1)).getChildAt(-1)};
        case Kind::Ogre: {
            auto& head = container(static_cast<Ogre&>(figure).tronc->getChildAt(-1));
            return {head.getChildAt(1), head.getChildAt(2)};
        }
        case Kind::Sorciere: {
            auto& tete = *static_cast<Sorciere&>(figure).tete;
            // Skipping tete's first child leaves the eyes, two or three depending on the variant;
            // variant 2 gives three.
            std::vector<std::shared_ptr<DisplayObject>> out(tete.children().begin() + 1, tete.children().end());
            return out;
        }
        // The fairy has no eyes here, so its list is empty and only an empty expected list matches
        // it.
        case Kind::Fee: break;
    }
    return {};
}

std::vector<double> eyeXs(Kind kind, Opposant& figure) {
    std::vector<double> xs;
    for (const auto& eye : eyes(kind, figure)) xs.push_back(eye->x());
    return xs;
}

void expectNear(const std::vector<double>& actual, const std::vector<double>& expected, const std::string& what) {
    // An ASSERT inside a void helper returns from the helper only, so a count mismatch skips the
    // indexing below, and the calling test still goes on to its other cases.
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-9) << what << ", eye " << i;
}

}  // namespace

using OpposantTest = FigureFixture;

TEST_F(OpposantTest, EyesFollowTheHero) {
    const struct {
        Kind kind;
        int variant, heroX;
        std::vector<double> xs;
    } cases[] = {
        // Introduction and result pages: the hero's x is 0.
        {Kind::Dragon, 1, 0, {66.2}},
        {Kind::Ogre, 1, 0, {-26.8, 22.2}},
        {Kind::Sorciere, 1, 0, {21.8, 64.8}},
        // Where the eyes rest on their bases.
        {Kind::Dragon, 2, 280, {72}},
        {Kind::Ogre, 4, 280, {-24, 25}},
        {Kind::Sorciere, 3, 50, {42, 106}},
        // Three eyes, all three following.
        {Kind::Sorciere, 2, 0, {53.8, 24.8, 88.8}},
        {Kind::Sorciere, 2, -950, {50, 21, 85}},
        // The hero at the far left of the left-hand page.
        {Kind::Dragon, 3, -950, {58.7}},
    };
    // Each case is built fresh and updated once, so the expected x values are the result of a
    // single update at that hero x.
    for (const auto& c : cases) {
        auto figure = build(c.kind, c.variant);
        figure->update(c.heroX);
        expectNear(eyeXs(c.kind, *figure), c.xs, std::string(name(c.kind)) + " " + std::to_string(c.variant) + " at " +
                                                     std::to_string(c.heroX));
    }
}

TEST_F(OpposantTest, WitchOfVariantFourLooksOneUnitLeftOnceAnimated) {
    auto witch = build(Kind::Sorciere, 4);
    // As built, variant 4's eyes sit at 22 and 65. The first update moves both one unit left, to
    // 21 and 64, and an update with the hero at 0 moves them a further 0.2 left.
    expectNear(eyeXs(Kind::Sorciere, *witch), {22, 65}, "as built");
    witch->update(50);
    expectNear(eyeXs(Kind::Sorciere, *witch), {21, 64}, "after the first update");
    witch->update(0);
    expectNear(eyeXs(Kind::Sorciere, *witch), {20.8, 63.8}, "hero at 0");
}

TEST_F(OpposantTest, FirstUpdateAnimatesWithTicksZero) {
    const struct {
        Kind kind;
        std::function<void(Opposant&)> check;
    } cases[] = {
        {Kind::Dragon,
         [](Opposant& dragon) {
             // The dragon's ten children are checked by index, so this count guards the loop
             // below.
             ASSERT_EQ(dragon.numChildren(), 10);
             // Every child bobs, the flame and both groups included, each 10 ticks behind.
             for (int i = 0; i < 10; ++i)
                 EXPECT_NEAR(dragon.getChildAt(i)->y(), std::cos(i) * 1.3, 1e-9) << "child " << i;
         }},
        {Kind::Fee,
         [](Opposant& fee) {
             EXPECT_DOUBLE_EQ(fee.y(), 0.5);
             // The fairy's child at index -1 tilts by π/6 at the first update, and its children 0
             // and 1 are mirrored at ±0.75.
             EXPECT_NEAR(fee.getChildAt(-1)->rotation(), -std::numbers::pi / 6, 1e-12);
             EXPECT_DOUBLE_EQ(fee.getChildAt(0)->scaleX(), 0.75);
             EXPECT_DOUBLE_EQ(fee.getChildAt(1)->scaleX(), -0.75);
         }},
        {Kind::Ogre,
         [](Opposant& figure) {
             auto& ogre = static_cast<Ogre&>(figure);
             EXPECT_EQ(ogre.tronc->getChildAt(-2)->scaleX(), 1.0);       // sin 0 is 0
             EXPECT_NEAR(ogre.tronc->y(), 0, 1e-12);                      // sin π is 0, nearly
             EXPECT_NEAR(ogre.tronc->getChildAt(-1)->y(), 0, 1e-12);
             EXPECT_NEAR(ogre.tronc->getChildAt(0)->rotation(), std::numbers::pi / 15, 1e-12);
             EXPECT_NEAR(ogre.tronc->getChildAt(1)->rotation(), 0.05 - std::numbers::pi / 15, 1e-12);
         }},
        {Kind::Sorciere,
         [](Opposant& figure) {
             auto& witch = static_cast<Sorciere&>(figure);
             EXPECT_DOUBLE_EQ(witch.sorciere->y(), 0.5);
             EXPECT_NEAR(witch.tete->y(), witch.tete->height() * 0.5 + 87 - 0.2, 1e-9);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(name(c.kind));
        // Worked numbers: setup records ticksDepart = 40, and the update at tick 55 gives ticks =
        // 55 − 40 = 15.
        Constants::tick = 40;  // the clock's value does not matter, only the ticks since setup
        auto figure = build(c.kind, 1);
        Constants::tick = 55;
        figure->update(280);
        c.check(*figure);
        EXPECT_EQ(figure->ticks, 15);
        EXPECT_EQ(figure->ticksDepart, 40);
    }
}

TEST_F(OpposantTest, TwoUpdatesInOneTickMoveTwiceAsFar) {
    const struct {
        Kind kind;
        std::function<double(Opposant&)> motion;
    } cases[] = {
        {Kind::Dragon, [](Opposant& o) { return o.getChildAt(3)->y(); }},
        {Kind::Fee, [](Opposant& o) { return o.y(); }},
        {Kind::Ogre, [](Opposant& o) { return static_cast<Ogre&>(o).tronc->y(); }},
        {Kind::Sorciere, [](Opposant& o) { return static_cast<Sorciere&>(o).sorciere->y(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(name(c.kind));
        auto figure = build(c.kind, 2);
        Constants::tick = 12;
        // With the clock held at 12, each later update repeats the same ticks value.
        figure->update(0);  // now ticks is 12 until the clock moves
        const double before = c.motion(*figure);
        figure->update(0);
        const double step = c.motion(*figure) - before;
        figure->update(0);
        // A step of zero would also pass the twice-as-far check below, so it is ruled out first.
        EXPECT_NE(step, 0);
        // Motion is added on each call rather than worked out from the tick alone: two more calls
        // at the same tick move twice one call's step.
        EXPECT_NEAR(c.motion(*figure) - before, 2 * step, 1e-12);
    }
}

TEST_F(OpposantTest, DragonFlameAndWingsRunOnTheGameJuggler) {
    const AssetManager& store = *Interface::assets();
    const auto frames = store.getTextureNames("feu");
    // A flame of at least six frames is what the clip below must reproduce frame for frame.
    ASSERT_GE(frames.size(), 6u);
    for (const auto& frame : frames) {
        // A clip shows every frame at the first one's size: they must all have it.
        EXPECT_EQ(store.getTexture(frame)->width(), store.getTexture(frames[0])->width()) << frame;
        EXPECT_EQ(store.getTexture(frame)->height(), store.getTexture(frames[0])->height()) << frame;
    }
    auto dragon = build(Kind::Dragon, 1);
    auto flame = std::dynamic_pointer_cast<MovieClip>(dragon->getChildAt(0));
    ASSERT_TRUE(flame);
    EXPECT_EQ(flame->numFrames(), static_cast<int>(frames.size()));
    EXPECT_EQ(flame->fps(), 10);
    // Exactly three entries: the flame clip and one tween for each wing.
    EXPECT_EQ(Constants::_juggler->size(), 3u);  // the flame and one tween per wing
    EXPECT_TRUE(Constants::_juggler->contains(flame.get()));

    // The wing group is the dragon's child 5; its children 1 and 2 start at −0.3 and 0.3 radians.
    auto& wings = container(dragon->getChildAt(5));
    auto back = wings.getChildAt(1), front = wings.getChildAt(2);
    EXPECT_DOUBLE_EQ(back->rotation(), -0.3);
    EXPECT_DOUBLE_EQ(front->rotation(), 0.3);
    // After about 1.05 s both wings reach rotation 0, and after as long again they are back at
    // ±0.3.
    Constants::_juggler->advanceTime(1.05);  // closed
    EXPECT_NEAR(back->rotation(), 0, 1e-9);
    EXPECT_NEAR(front->rotation(), 0, 1e-9);
    Constants::_juggler->advanceTime(1.05);  // open again, for ever
    EXPECT_NEAR(back->rotation(), -0.3, 1e-9);
    EXPECT_NEAR(front->rotation(), 0.3, 1e-9);
    // The size is still 3 after a full cycle, so the repeating tweens are not dropped from the
    // juggler.
    EXPECT_EQ(Constants::_juggler->size(), 3u);
}

TEST_F(OpposantTest, DragonTintsItsBodyAndWingsButNotItsFlameOrHead) {
    const struct {
        int variant;
        std::uint32_t tail, wings;
        const char* wing;
    } cases[] = {
        {1, 0xB42A2F, 0xE06732, "dragon_aile_01_01"},
        {2, 0xDDE645, 0xF0AC37, "dragon_aile_02_01"},
        {3, 0xB42A2F, 0xDDE645, "dragon_aile_01_01"},
        {4, 0xB42A2F, 0xB42A2F, "dragon_aile_02_01"},
    };
    for (const auto& c : cases) {
        // Variants 1 and 3 share the same tail colour and wing texture but differ in wing colour,
        // so the wing tint and the wing texture vary separately.
        auto dragon = build(Kind::Dragon, c.variant);
        auto image = [](const std::shared_ptr<DisplayObject>& o) { return std::dynamic_pointer_cast<Image>(o); };
        auto& wings = container(dragon->getChildAt(5));
        EXPECT_EQ(image(dragon->getChildAt(1))->color(), c.tail) << c.variant;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(image(wings.getChildAt(i))->color(), c.wings) << c.variant;
        EXPECT_EQ(image(wings.getChildAt(2))->texture(), Interface::assets()->getTexture(c.wing)) << c.variant;
        // Child 0, the flame, and every part of the head stay white (0xFFFFFF), so tinting reaches
        // only the tail and the wings.
        EXPECT_EQ(image(dragon->getChildAt(0))->color(), 0xFFFFFFu) << c.variant;
        for (const auto& part : container(dragon->getChildAt(-1)).children())
            EXPECT_EQ(image(part)->color(), 0xFFFFFFu) << c.variant;
    }
}

TEST_F(OpposantTest, VariantsOutsideOneToFourAreRefused) {
    for (Kind kind : {Kind::Dragon, Kind::Fee, Kind::Ogre, Kind::Sorciere}) {
        // The variants just outside 1 to 4 are tried for every kind.
        for (int variant : {0, 5})
            EXPECT_THROW(build(kind, variant), std::invalid_argument) << name(kind) << " " << variant;
    }
    // Built directly, without build, so setup never runs and update must throw std::logic_error.
    Ogre ogre(1);
    EXPECT_THROW(ogre.update(0), std::logic_error);  // no figure before setup
}
