/*
 * Checks the built texture atlases with GoogleTest. SetUpTestSuite reads atlas01 and atlas02 once
 * into a shared list of sheets: each size comes from the PNG header, the regions from the XML and
 * the pixels from the PNG converted to RGBA. Each test's SetUp skips when the assets folder is
 * absent and fails unless both sheets loaded. The tests check each sheet's size, that region names
 * are unique and the book's pictures are present, and that every region lies inside its sheet,
 * overlaps no other and has at least one non-transparent pixel.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// One region of an atlas XML. A missing x or y reads as -1 and a missing size as 0, so the bounds
// test refuses it.
struct SubTexture {
    std::string name;
    int x, y, width, height;
};

struct Sheet {
    std::string atlas;
    int width = 0, height = 0;
    std::vector<SubTexture> regions;
    // Owned with SDL_FreeSurface as deleter, so copies of a Sheet share one surface.
    std::shared_ptr<SDL_Surface> pixels;
};

// VERBOLUNE_TEST_ASSETS must be defined at build time as the root of the built assets.
fs::path texturesFolder() { return fs::path(VERBOLUNE_TEST_ASSETS) / "textures"; }

// Width and height straight from the PNG's IHDR chunk.
bool pngSize(const fs::path& file, int& width, int& height) {
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24] = {};
    // 24 bytes hold the 8-byte signature, the 4-byte chunk length, the 4-byte chunk type, then
    // width and height.
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return false;
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // Refuses a file that is not a PNG or whose first chunk is not IHDR, which the PNG format
    // requires to come first.
    if (!std::equal(signature, signature + 8, header) || std::string(reinterpret_cast<char*>(header + 12), 4) != "IHDR")
        return false;
    // A big-endian 32-bit read, as PNG stores integers: the bytes 00 00 05 78 give 1400.
    auto be32 = [&](int at) {
        return static_cast<int>((std::uint32_t(header[at]) << 24) | (std::uint32_t(header[at + 1]) << 16) |
                                (std::uint32_t(header[at + 2]) << 8) | header[at + 3]);
    };
    width = be32(16);
    height = be32(20);
    return true;
}

class AtlasCheckTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The list is allocated even when the folder is missing, so SetUp and the tests always
        // have one to read.
        sheets = new std::vector<Sheet>;
        // With no folder the list stays empty and SetUp skips every test.
        if (!fs::exists(texturesFolder())) return;
        for (const char* atlas : {"atlas01", "atlas02"}) {
            Sheet sheet;
            sheet.atlas = atlas;
            const fs::path png = texturesFolder() / (std::string(atlas) + ".png");
            const fs::path xml = texturesFolder() / (std::string(atlas) + ".xml");
            // Any failing step drops that atlas silently; SetUp's size check then fails every
            // test.
            if (!pngSize(png, sheet.width, sheet.height)) continue;
            pugi::xml_document doc;
            if (!doc.load_file(xml.c_str())) continue;
            const pugi::xml_node root = doc.child("TextureAtlas");
            // The XML must name its own PNG: atlas01.xml must point to atlas01.png.
            if (std::string(root.attribute("imagePath").value()) != std::string(atlas) + ".png") continue;
            for (const pugi::xml_node sub : root.children("SubTexture")) {
                sheet.regions.push_back({sub.attribute("name").value(), sub.attribute("x").as_int(-1),
                                         sub.attribute("y").as_int(-1), sub.attribute("width").as_int(0),
                                         sub.attribute("height").as_int(0)});
            }
            SDL_Surface* loaded = IMG_Load(png.c_str());
            if (!loaded) continue;
            // RGBA32 lays each pixel out as R, G, B, A bytes in memory on any machine, so alpha is
            // the fourth byte.
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
            if (!rgba) continue;
            sheet.pixels.reset(rgba, SDL_FreeSurface);
            sheets->push_back(std::move(sheet));
        }
    }
    static void TearDownTestSuite() {
        delete sheets;
        sheets = nullptr;
    }
    void SetUp() override {
        // GTEST_SKIP leaves SetUp, and the test body is not run.
        if (!fs::exists(texturesFolder())) GTEST_SKIP() << "no built assets folder";
        // Every loading step above must have succeeded for both atlases.
        ASSERT_EQ(sheets->size(), 2u) << "atlas01 and atlas02 must each have a readable png and xml";
    }
    // Created in SetUpTestSuite and freed in TearDownTestSuite, once for the whole suite.
    static std::vector<Sheet>* sheets;
};

std::vector<Sheet>* AtlasCheckTest::sheets = nullptr;

// The size read from the IHDR header must match the decoded surface and be at most 4096 on each
// side.
TEST_F(AtlasCheckTest, SheetsAreAtMost4096Square) {
    for (const Sheet& sheet : *sheets) {
        EXPECT_GT(sheet.width, 0) << sheet.atlas;
        EXPECT_LE(sheet.width, 4096) << sheet.atlas;
        EXPECT_LE(sheet.height, 4096) << sheet.atlas;
        EXPECT_EQ(sheet.pixels->w, sheet.width) << sheet.atlas;
        EXPECT_EQ(sheet.pixels->h, sheet.height) << sheet.atlas;
    }
}

TEST_F(AtlasCheckTest, EveryPictureOfTheBookIsInAnAtlas) {
    std::map<std::string, std::string> found;
    for (const Sheet& sheet : *sheets)
        for (const SubTexture& r : sheet.regions) {
            // emplace fails on any name already present, so a name repeated within one sheet is
            // caught as well as one repeated across both.
            EXPECT_TRUE(found.emplace(r.name, sheet.atlas).second) << r.name << " is in the atlases twice";
        }
    // Among them are couverture and bouton_couverture, which MainMenu asks the store for.
    for (const char* name : {"couverture", "bouton_couverture", "couverture_dos", "page_droite", "fond_blanc",
                             "fondResultat", "bouton_pause", "bouton_menu", "bouton_ecran", "boutonBG", "substateBG",
                             "tuto02", "pictoGagne", "pictoPerdu", "trou", "coeur", "fumee", "ogre_oeil"}) {
        EXPECT_TRUE(found.count(name)) << name << " is missing";
    }
}

TEST_F(AtlasCheckTest, RegionsLieInsideTheSheetApartAndAreNotBlank) {
    for (const Sheet& sheet : *sheets) {
        const SDL_Surface* s = sheet.pixels.get();
        for (std::size_t i = 0; i < sheet.regions.size(); ++i) {
            const SubTexture& a = sheet.regions[i];
            // ASSERT ends the test at the first region outside its sheet, since scanning its
            // pixels would read past the surface.
            ASSERT_TRUE(a.x >= 0 && a.y >= 0 && a.width > 0 && a.height > 0 && a.x + a.width <= sheet.width &&
                        a.y + a.height <= sheet.height)
                << a.name << " lies outside " << sheet.atlas;
            for (std::size_t j = i + 1; j < sheet.regions.size(); ++j) {
                const SubTexture& b = sheet.regions[j];
                // Regions are treated as half-open, so two that only share an edge are apart: x 0
                // with width 10 and x 10 do not overlap.
                const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y ||
                                   b.y + b.height <= a.y;
                // Each pair is checked once, j after i, which makes n(n-1)/2 checks per sheet.
                EXPECT_TRUE(apart) << a.name << " overlaps " << b.name;
            }
            bool visible = false;
            for (int y = a.y; y < a.y + a.height && !visible; ++y) {
                // Rows are pitch bytes apart, and pitch can be larger than width × 4 because of
                // padding.
                const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
                // The scan stops at the first pixel with non-zero alpha.
                for (int x = a.x; x < a.x + a.width && !visible; ++x) visible = row[x * 4 + 3] != 0;
            }
            EXPECT_TRUE(visible) << a.name << " is fully transparent";
        }
    }
}

}  // namespace
