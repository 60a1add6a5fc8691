/*
 * Tests the decor pictures (volcano, swamp, forest, mountain) by seeding Math's generator,
 * building a decor and checking where its children land, how they are tinted and how they move.
 * The helpers assume the ground container "sol" is the decor's first child and every other piece
 * follows it. Several tests swap the store's textures for plain ones of a chosen size, which
 * forces the placement rules into their edge cases. Replaying the same seed before each build
 * makes every placement repeatable.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "displayObjects/FigureFixture.h"
#include "displayObjects/Foret.h"
#include "displayObjects/Marecage.h"
#include "displayObjects/Montagne.h"
#include "displayObjects/Nuage.h"
#include "displayObjects/Volcan.h"
#include "platform/lang/Math.h"
#include "platform/lang/Std.h"
#include "platform/textures/Texture.h"
#include "utils/SortY.h"

namespace {

// The reference cast throws std::bad_cast when the "sol" child is no container.
DisplayObjectContainer& sol(Decor& decor) {
    return dynamic_cast<DisplayObjectContainer&>(*decor.getChildByName("sol"));
}

// The pieces of a decor that are not in "sol", in child order.
std::vector<std::shared_ptr<DisplayObject>> standing(Decor& decor) {
    // Skips child 0, which the tests take to be "sol".
    return {decor.children().begin() + 1, decor.children().end()};
}

// Plain textures under the pieces' names, which the store prefers to the atlas regions.
void replaceTextures(AssetManager& assets, const std::string& prefix, int count, int width, int height) {
    // Names run from prefix1 to the count: "dalle0" with 7 gives dalle01 to dalle07.
    for (int i = 1; i <= count; ++i) assets.addTexture(prefix + std::to_string(i), Texture::empty(width, height));
}

// How many seeds each placement test replays.
constexpr int kSeeds = 300;

}  // namespace

using DecorTest = FigureFixture;

TEST_F(DecorTest, VolcanoSlabsNeverOverlapAndTheFirstStaysWhereItFell) {
    for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
        // The volcano's first draws, replayed: the count, then the first slab's picture,
        // quarter turns and place.
        Math::seed(seed);
        // Replays the volcano's draws: 8 + r × 8 for r in [0, 1) sets the slab count from 8
        // upward. Two draws are skipped, then x falls in [-200, 200) and y in [-150, 350).
        // Reseeding before building gives Volcan the same sequence.
        const int count = Std::toInt(Math::random() * 8 + 8);
        Math::random();
        Math::random();
        const double firstX = Math::random() * 400 - 200, firstY = Math::random() * 500 - 250 + 100;

        Math::seed(seed);
        Volcan volcan;
        auto& slabs = sol(volcan);
        // A slab that found no place leaves fewer children than the count drawn.
        ASSERT_EQ(slabs.numChildren(), count) << "seed " << seed << ": a slab found no place";
        EXPECT_EQ(slabs.getChildAt(0)->x(), firstX) << "seed " << seed;
        EXPECT_EQ(slabs.getChildAt(0)->y(), firstY) << "seed " << seed;
        for (int i = 0; i < count; ++i) {
            const auto& a = *slabs.getChildAt(i);
            EXPECT_EQ(a.alpha(), 0);
            // Two boxes centred on x and y are apart when, on either axis, the centre distance is
            // at least half the sum of their sizes.
            for (int j = 0; j < i; ++j) {
                const auto& b = *slabs.getChildAt(j);
                // Touching edges are allowed; a tiny margin absorbs the rotations' rounding.
                const bool apart = std::abs(a.x() - b.x()) >= (a.width() + b.width()) * 0.5 - 1e-9 ||
                                   std::abs(a.y() - b.y()) >= (a.height() + b.height()) * 0.5 - 1e-9;
                EXPECT_TRUE(apart) << "seed " << seed << ": slabs " << j << " and " << i;
            }
        }
    }
}

TEST_F(DecorTest, VolcanoGivesUpASlabThatFindsNoPlace) {
    // Slabs wider than the whole area: every one after the first overlaps it wherever it goes.
    replaceTextures(*Interface::assets(), "dalle0", 7, 460, 560);
    // Only the first slab is expected to stay.
    Volcan volcan;
    EXPECT_EQ(sol(volcan).numChildren(), 1);
}

TEST_F(DecorTest, GroundLayerSortsBehindTheFiguresYetDrawsItsPiecesInPlace) {
    const struct {
        const char* name;
        std::function<std::shared_ptr<Decor>()> make;
    } cases[] = {{"volcan", [] { return std::make_shared<Volcan>(); }},
                 {"marecage", [] { return std::make_shared<Marecage>(); }}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto decor = c.make();
        auto& ground = sol(*decor);
        EXPECT_EQ(decor->getChildIndex(&ground), 0);
        // Although "sol" sits at y -200, each piece's bounds in the decor's space stay centred on
        // the piece's own x and y.
        EXPECT_EQ(ground.y(), -200);
        for (const auto& piece : ground.children()) {
            const Rectangle drawn = piece->getBounds(decor.get());
            EXPECT_NEAR(drawn.x + drawn.width * 0.5, piece->x(), 1e-9);
            EXPECT_NEAR(drawn.y + drawn.height * 0.5, piece->y(), 1e-9);
        }
        // After sorting, smaller y comes earlier: -260 for the high quad, then -200 for the
        // ground, then -150 for the figure.
        auto figure = std::make_shared<Quad>(10, 10);
        figure->setY(-150);
        decor->addChildAt(figure, 0);
        auto high = std::make_shared<Quad>(10, 10);  // further back than the ground
        high->setY(-260);
        decor->addChild(high);
        decor->sortChildren(SortY::sort);
        EXPECT_LT(decor->getChildIndex(high.get()), decor->getChildIndex(&ground));
        EXPECT_LT(decor->getChildIndex(&ground), decor->getChildIndex(figure.get()));
    }
}

TEST_F(DecorTest, ForestIsTintedByTheFairysVariantPalerAndGreyerFurtherBack) {
    // Odd variants take the green palette, even ones the autumn palette.
    const std::set<std::uint32_t> green = {0x23A667, 0x158760, 0x117351};
    const std::set<std::uint32_t> autumn = {0xDB9B10, 0xC55C10, 0x813027};
    auto channel = [](std::uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); };
    // Brightness uses the Rec. 709 luma weights on the red, green and blue channels.
    auto light = [&](std::uint32_t rgb) {
        return 0.2126 * channel(rgb, 16) + 0.7152 * channel(rgb, 8) + 0.0722 * channel(rgb, 0);
    };
    // Spread, the largest channel minus the smallest, stands for how coloured a tint is; grey has
    // spread 0.
    auto spread = [&](std::uint32_t rgb) {
        const int r = channel(rgb, 16), g = channel(rgb, 8), b = channel(rgb, 0);
        return std::max({r, g, b}) - std::min({r, g, b});
    };
    for (int variant = 1; variant <= 4; ++variant) {
        SCOPED_TRACE(variant);
        const auto& palette = variant % 2 ? green : autumn;
        std::set<std::uint32_t> front;
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            Math::seed(seed);
            Foret foret(variant);
            // A forest puts nothing in "sol" and stands 6 to 8 trees.
            EXPECT_EQ(sol(foret).numChildren(), 0);
            const auto trees = standing(foret);
            EXPECT_GE(trees.size(), 6u);
            EXPECT_LE(trees.size(), 8u);
            // Each row from its front tree backwards: the front one in a colour of the palette,
            // a tree k rows behind it lighter by more than 10 × k and greyer than a colour of it.
            for (const bool left : {true, false}) {
                std::vector<std::uint32_t> row;
                // Walking the children from last to first puts each row's front tree first, split
                // by the sign of x.
                for (auto it = trees.rbegin(); it != trees.rend(); ++it)
                    if (((*it)->x() < 0) == left) row.push_back(std::dynamic_pointer_cast<Image>(*it)->color());
                ASSERT_GE(row.size(), 3u);
                front.insert(row[0]);
                EXPECT_TRUE(palette.count(row[0])) << std::hex << row[0];
                for (std::size_t k = 1; k < row.size(); ++k) {
                    bool hazed = false;
                    for (std::uint32_t p : palette)
                        hazed = hazed || (light(row[k]) > light(p) + 10.0 * k && spread(row[k]) < spread(p));
                    EXPECT_TRUE(hazed) << std::hex << row[k] << " " << k << " rows back";
                }
            }
        }
        // Over 40 seeds, every colour of the palette must appear on some front tree.
        EXPECT_EQ(front, palette);
    }
}

TEST_F(DecorTest, BonePilesKeepToTheirEdges) {
    for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
        Math::seed(seed);
        Montagne montagne;
        EXPECT_EQ(sol(montagne).numChildren(), 0);
        int left = 0, right = 0;
        for (const auto& pile : standing(montagne)) {
            // The real piles are narrow enough that the edge rules leave them on the page.
            const double half = pile->width() * 0.5;
            (pile->x() < 0 ? left : right)++;
            EXPECT_GE(pile->x() - half, -310) << "seed " << seed;
            EXPECT_LE(pile->x() + half, 310) << "seed " << seed;
            // y is the pile's bottom, so y - height is its top, which must stay at or below -486.
            // y itself lies in [-300, 20).
            EXPECT_GE(pile->y() - pile->height(), -486) << "seed " << seed;
            EXPECT_GE(pile->y(), -300);
            EXPECT_LT(pile->y(), 3 * 100 + 20 - 300);
        }
        // Left and right counts are checked separately: 2 or 3 piles on the left, 3 or 4 on the
        // right.
        EXPECT_TRUE(left == 2 || left == 3) << left;
        EXPECT_TRUE(right == 3 || right == 4) << right;
    }
    // Piles so wide that each one breaks its side's rule: the left ones are pulled right until
    // their left edge is at -320, the right ones left until x + width (not half of it) is 390.
    replaceTextures(*Interface::assets(), "os0", 5, 400, 60);
    Montagne montagne;
    for (const auto& pile : standing(montagne)) {
        // With a width of 400, a pinned left pile has x -120 and a pinned right pile has x -10.
        const bool pinned = pile->x() - 200 == -320 || pile->x() + 400 == 390;
        EXPECT_TRUE(pinned) << pile->x();
    }
}

TEST_F(DecorTest, SwampCloudsKeepToTheUpperPageAndTheirEdges) {
    const struct {
        const char* what;
        int width;  // 0: the real pictures
        bool pinned;
    } cases[] = {{"the real clouds", 0, false}, {"wide clouds are pulled back", 700, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The replaced textures stay in the store for the rest of the test, so the real-picture
        // case must come first.
        if (c.width) replaceTextures(*Interface::assets(), "nuage0", 7, c.width, 60);
        for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
            Math::seed(seed);
            Marecage marecage;
            int clouds = 0;
            for (const auto& piece : standing(marecage)) {
                auto* cloud = dynamic_cast<Nuage*>(piece.get());
                if (!cloud) continue;
                ++clouds;
                const double half = cloud->width() * 0.5;
                EXPECT_GE(cloud->y(), -400);
                EXPECT_LT(cloud->y(), -100);
                EXPECT_GE(cloud->y() - cloud->height(), -486) << "above the page, seed " << seed;
                EXPECT_GE(cloud->sinusDebut, 0);
                EXPECT_LT(cloud->sinusDebut, 100);
                if (c.pinned) {  // each on the edge of its own side
                    // At width 700 the half width is 350, so a left cloud sits at x 50 and a right
                    // one at x -70.
                    EXPECT_TRUE(cloud->x() - half == -300 || cloud->x() + half == 280) << cloud->x();
                } else {
                    EXPECT_GE(cloud->x() - half, -300);
                    EXPECT_LE(cloud->x() + half, 280);
                }
            }
            // Each swamp holds 6 to 14 clouds.
            EXPECT_GE(clouds, 6);
            EXPECT_LE(clouds, 14);
        }
    }
}

TEST_F(DecorTest, OnlyCloudsStandingDirectlyInTheSwampSway) {
    // A cloud of a class of its own and a cloud inside "sol" are not swamp clouds.
    class OtherCloud : public Nuage {
    public:
        using Nuage::Nuage;
    };
    Marecage marecage;
    auto texture = Interface::assets()->getTexture("nuage01");
    auto other = std::make_shared<OtherCloud>(texture);
    other->setY(-200);
    marecage.addChild(other);
    auto buried = std::make_shared<Nuage>(texture);
    buried->setY(-200);
    sol(marecage).addChild(buried);

    // Positions are taken before the update for every direct child and every ground piece.
    std::vector<std::pair<std::shared_ptr<DisplayObject>, double>> before;
    auto remember = [&](const std::shared_ptr<DisplayObject>& o) { before.emplace_back(o, o->x()); };
    for (const auto& piece : marecage.children()) remember(piece);
    for (const auto& piece : sol(marecage).children()) remember(piece);

    // One update with a tick of 30 brings the swamp's ticks from 0 to 30, which sets the sway
    // phase.
    Constants::tick = 30;
    marecage.update();
    EXPECT_EQ(marecage.ticks, 30);
    int swayed = 0;
    for (const auto& [piece, x] : before) {
        auto* cloud = dynamic_cast<Nuage*>(piece.get());
        // Only a cloud of exactly class Nuage that is a direct child of the swamp sways; every
        // other piece keeps its x.
        const bool swampCloud = cloud && typeid(*cloud) == typeid(Nuage) && piece->parent() == &marecage;
        if (!swampCloud) {
            EXPECT_EQ(piece->x(), x);
            continue;
        }
        ++swayed;
        // The cloud moves by 75 / y × cos((ticks + sinusDebut) / 35). At y -200 with sinusDebut 5,
        // that is -0.375 × cos(1), about -0.203.
        EXPECT_DOUBLE_EQ(piece->x(), x + 75 / piece->y() * std::cos((30 + cloud->sinusDebut) / 35));
    }
    EXPECT_GE(swayed, 6);
}

TEST_F(DecorTest, TreesAndBranchesStandOnThePage) {
    // The page picture reaches 310 either side of its centre and 486 above it.
    for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
        Math::seed(seed);
        // The variant cycles through 1 to 4 with the seed. Reseeding lets the swamp replay the
        // same sequence.
        Foret foret(1 + seed % 4);
        Math::seed(seed);
        Marecage marecage;
        auto pieces = standing(foret);
        for (const auto& piece : standing(marecage))
            if (!dynamic_cast<Nuage*>(piece.get())) pieces.push_back(piece);
        for (const auto& piece : pieces) {
            // Bounds are taken in the parent's space and must stay on the page.
            const Rectangle box = piece->getBounds(piece->parent());
            EXPECT_GE(box.x, -310) << "seed " << seed;
            EXPECT_LE(box.right(), 310) << "seed " << seed;
            EXPECT_GE(box.y, -486) << "seed " << seed;
            // Every piece starts fully transparent.
            EXPECT_EQ(piece->alpha(), 0);
        }
    }
}
