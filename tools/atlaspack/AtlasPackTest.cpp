/*
 * Tests SkylinePacker for bounds, overlap, repeatability and refusal, and Atlas::pack and
 * Atlas::xml for the extruded border, the transparent gap between regions and the XML listing.
 * Sheet pixels are compared as raw 32-bit values, where 0 is fully transparent.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "Atlas.h"
#include "SkylinePacker.h"

namespace {

bool apart(int ax, int ay, int aw, int ah, int bx, int by, int bw, int bh) {
    // Returns true when the rectangles share no area. Touching edges count as apart, for example
    // ax + aw == bx.
    return ax + aw <= bx || bx + bw <= ax || ay + ah <= by || by + bh <= ay;
}

TEST(SkylinePackerTest, HundredsOfRectanglesStayInsideAndApart) {
    // The fixed seed gives the same 400 sizes, and the same failure if any, on every run.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> side(4, 300);
    std::vector<SkylinePacker::Size> sizes;
    for (int i = 0; i < 400; ++i) sizes.push_back({side(rng), side(rng)});
    const auto layout = SkylinePacker::pack(sizes, 4096);
    ASSERT_TRUE(layout);
    ASSERT_EQ(layout->placements.size(), sizes.size());
    EXPECT_LE(layout->width, 4096);
    EXPECT_LE(layout->height, 4096);
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const auto& p = layout->placements[i];
        ASSERT_TRUE(p.x >= 0 && p.y >= 0 && p.x + sizes[i].width <= layout->width &&
                    p.y + sizes[i].height <= layout->height) << i;
        // Each pair is checked once, about 80,000 checks for 400 rectangles.
        for (std::size_t j = 0; j < i; ++j) {
            const auto& q = layout->placements[j];
            ASSERT_TRUE(apart(p.x, p.y, sizes[i].width, sizes[i].height, q.x, q.y, sizes[j].width, sizes[j].height))
                << i << " overlaps " << j;
        }
    }
    // The same input gives the same sheet.
    const auto again = SkylinePacker::pack(sizes, 4096);
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        EXPECT_EQ(again->placements[i].x, layout->placements[i].x);
        EXPECT_EQ(again->placements[i].y, layout->placements[i].y);
    }
}

TEST(SkylinePackerTest, RefusesWhatCannotFit) {
    // A 5000-wide rectangle fits no width up to 4096. The 10x5000 one fits a width, but its height
    // exceeds the limit.
    EXPECT_FALSE(SkylinePacker::pack({{5000, 10}}, 4096));
    EXPECT_FALSE(SkylinePacker::pack({{10, 5000}}, 4096));
    // Five full-width rows of 1000 stack to 5000, over 4096. Four of 1024 stack to exactly 4096,
    // which passes because the height only must not exceed maxSide.
    EXPECT_FALSE(SkylinePacker::pack(std::vector<SkylinePacker::Size>(5, {4096, 1000}), 4096));
    EXPECT_TRUE(SkylinePacker::pack(std::vector<SkylinePacker::Size>(4, {4096, 1024}), 4096));
}

// A region's border pixels are repeated one pixel outwards, and two transparent pixels
// separate it from its neighbour, so filtering never mixes two regions.
TEST(AtlasTest, RegionsAreExtrudedAndSeparatedByTransparentPixels) {
    std::vector<Atlas::Region> regions;
    // Both pictures have the same height, so the name decides and "a" is placed first.
    for (auto [name, colour] : {std::pair{"a", 0xFF112233u}, std::pair{"b", 0xFF445566u}}) {
        Bitmap picture(3, 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x) picture.setPixel(x, y, colour);
        regions.push_back({name, std::move(picture), 0, 0});
    }
    // Traced: both cells are 7x7 and the least-area sheet is 64x7, with a's cell at x 0 and b's at
    // x 7. So a.x = 2 and b.x = 9.
    const Bitmap sheet = Atlas::pack(regions);
    const Atlas::Region& a = regions[0];
    const Atlas::Region& b = regions[1];
    ASSERT_EQ(a.y, b.y);
    ASSERT_EQ(b.x, a.x + 3 + 4);  // 1 extruded + 2 transparent + 1 extruded
    // a.x + 3 is a's extruded right column, and a.x - 1, a.y - 1 is the extruded corner, which
    // copies the picture's corner pixel.
    EXPECT_EQ(sheet.pixel(a.x + 3, a.y + 1), 0xFF112233u);
    EXPECT_EQ(sheet.pixel(a.x - 1, a.y - 1), 0xFF112233u);
    // a.x + 4 is a's outer margin and b.x - 2 is b's, the two transparent pixels between the
    // regions.
    EXPECT_EQ(sheet.pixel(a.x + 4, a.y + 1), 0u);
    EXPECT_EQ(sheet.pixel(b.x - 2, b.y + 1), 0u);
    EXPECT_EQ(sheet.pixel(b.x - 1, b.y + 1), 0xFF445566u);
    EXPECT_EQ(Atlas::xml(regions, "t.png"),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TextureAtlas imagePath=\"t.png\">\n"
              "  <SubTexture name=\"a\" x=\"" + std::to_string(a.x) + "\" y=\"" + std::to_string(a.y) +
                  "\" width=\"3\" height=\"3\"/>\n"
              "  <SubTexture name=\"b\" x=\"" + std::to_string(b.x) + "\" y=\"" + std::to_string(b.y) +
                  "\" width=\"3\" height=\"3\"/>\n</TextureAtlas>\n");
}

}  // namespace
