#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "harness/MarkGap.h"
#include "harness/RenderFixture.h"
#include "platform/render/Font.h"
#include "platform/render/GlyphSheet.h"
#include "platform/textures/Texture.h"

namespace {

class GlyphSheetTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerTestFonts(); }
};

// The coverage of a line drawn from the sheet's glyphs, laid over each other as the renderer
// blends them, in a picture of the given size.
std::vector<int> drawnFromSheet(const GlyphSheet::Line& line, int width, int height) {
    const auto sheet = GlyphSheet::texture();
    std::vector<int> alpha(static_cast<std::size_t>(width) * height, 0);
    auto lay = [&](int left, int top, const Rectangle& region) {
        for (int y = 0; y < region.height; ++y)
            for (int x = 0; x < region.width; ++x) {
                const int px = left + x, py = top + y;
                if (px < 0 || py < 0 || px >= width || py >= height) continue;
                const std::size_t at = (static_cast<std::size_t>(region.y + y) * GlyphSheet::kSide + region.x + x) * 4 + 3;
                int& out = alpha[static_cast<std::size_t>(py) * width + px];
                const int a = sheet->pixels()[at];
                out = a + (out * (255 - a) + 127) / 255;
            }
    };
    for (const auto& letter : line.letters) lay(letter.left, letter.top, letter.region);
    if (line.underline.height > 0) {
        const Rectangle solid = GlyphSheet::solidRegion();
        for (int y = 0; y < line.underline.height; ++y)
            for (int x = 0; x < line.underline.width; ++x)
                lay(static_cast<int>(line.underline.x) + x, static_cast<int>(line.underline.y) + y,
                    Rectangle(solid.x, solid.y, 1, 1));
    }
    return alpha;
}

// A line of glyphs lands on the pixels the font library's whole-line picture puts it on:
// accents, apostrophes, French blanks, kerned pairs and ligatures, with and without an
// underline, at the shown size and at the start-up size. Above the x-height a dot or an accent
// may stand a little higher than the library draws it: there each column holds the same ink.
TEST_F(GlyphSheetTest, ALineOfGlyphsLandsWhereTheWholeLineDid) {
    const char* texts[] = {"L\u2019\u00e9l\u00e9phant s\u2019en va", "\u00ab Oui \u00bb ; non : si ! Quoi ?",
                           "AV To Wa Ty", "Il raffole des mots", "T\u00f4t, \u00e0 c\u00f4t\u00e9 de l\u2019\u0153uf",
                           " deux blancs  "};
    struct Size {
        const char* font;
        int size, dpi;
    };
    for (const Size& s : {Size{"Quicksand Bold", 45, 72}, Size{"Quicksand Regular", 22, 72}, Size{"Quicksand Bold", 28, 46}})
        for (bool underline : {false, true})
            for (const char* text : texts) {
                SCOPED_TRACE(std::string(s.font) + " " + std::to_string(s.size) + "@" + std::to_string(s.dpi) +
                             (underline ? " underlined: " : ": ") + text);
                auto font = Font::get(s.font, s.size, s.dpi);
                ASSERT_TRUE(font);
                int xTop = 0;
                ASSERT_EQ(TTF_GlyphMetrics32(font.get(), 'x', nullptr, nullptr, nullptr, &xTop, nullptr), 0);
                TTF_SetFontStyle(font.get(), underline ? TTF_STYLE_UNDERLINE : 0);
                SDL_Surface* rendered = TTF_RenderUTF8_Blended(font.get(), text, SDL_Color{255, 255, 255, 255});
                TTF_SetFontStyle(font.get(), 0);
                ASSERT_NE(rendered, nullptr);
                SDL_Surface* whole = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
                SDL_FreeSurface(rendered);

                const GlyphSheet::Line line = GlyphSheet::line({s.font, s.size, s.dpi, false, underline}, 0, text);
                EXPECT_EQ(line.width, whole->w);
                const std::vector<int> drawn = drawnFromSheet(line, whole->w, whole->h);
                // The picture's top is the ascent, as no letter here reaches higher.
                const int xHeightRow = TTF_FontAscent(font.get()) - xTop;
                ASSERT_GT(xHeightRow, 0);
                // Only where two glyphs overlap may the blending differ a little.
                int ink = 0, off = 0, worst = 0, worstColumn = 0;
                for (int x = 0; x < whole->w; ++x) {
                    int columnOff = 0;
                    for (int y = 0; y < whole->h; ++y) {
                        const int expected = static_cast<const std::uint8_t*>(whole->pixels)[y * whole->pitch + x * 4 + 3];
                        const int got = drawn[static_cast<std::size_t>(y) * whole->w + x];
                        ink += expected > 0;
                        if (y < xHeightRow) {
                            columnOff += got - expected;
                            continue;
                        }
                        off += got != expected;
                        worst = std::max(worst, std::abs(got - expected));
                    }
                    worstColumn = std::max(worstColumn, std::abs(columnOff));
                }
                SDL_FreeSurface(whole);
                EXPECT_GT(ink, 0);
                EXPECT_LE(off, ink / 100) << "worst " << worst;
                EXPECT_LE(worst, 64);
                // A pixel's coverage rounds by up to half a level, on each edge a mark moves.
                EXPECT_LE(worstColumn, xHeightRow);
            }
}

// A glyph is drawn once per font, size and outline, however many lines and fields use it.
TEST_F(GlyphSheetTest, EachGlyphIsMadeOncePerFontSizeAndOutline) {
    const GlyphSheet::Face face{"Quicksand Regular", 31, 72, false, false};
    const std::size_t before = GlyphSheet::glyphsMade();
    GlyphSheet::line(face, 0, "abracadabra");
    EXPECT_EQ(GlyphSheet::glyphsMade() - before, 5u);  // a b r c d
    GlyphSheet::line(face, 0, "cabra bar");
    EXPECT_EQ(GlyphSheet::glyphsMade() - before, 6u);  // and the blank
    GlyphSheet::line({"Quicksand Regular", 32, 72, false, false}, 0, "abra");
    EXPECT_EQ(GlyphSheet::glyphsMade() - before, 9u);
    // An outline is a picture of its own, drawn once too.
    const auto haloed = GlyphSheet::line(face, 3, "abra");
    EXPECT_EQ(GlyphSheet::glyphsMade() - before, 12u);
    GlyphSheet::line(face, 3, "barbara");
    EXPECT_EQ(GlyphSheet::glyphsMade() - before, 12u);
    // Each outline lies centred on its letter, its width wider on each side.
    ASSERT_EQ(haloed.outlines.size(), haloed.letters.size());
    for (std::size_t i = 0; i < haloed.letters.size(); ++i) {
        const auto& letter = haloed.letters[i];
        const auto& ring = haloed.outlines[i];
        EXPECT_NEAR(letter.left - ring.left, 3, 1);
        EXPECT_NEAR(ring.left + ring.region.width - (letter.left + letter.region.width), 3, 1);
        EXPECT_NEAR(letter.top - ring.top, 3, 1);
    }
}

// A glyph the sheet cannot hold, or glyphs of one line it cannot hold together, are an error
// naming the font: starting the sheet over would never make room, and the texts that hold them
// would start it over for ever.
TEST_F(GlyphSheetTest, GlyphsTheSheetCannotHoldAreAnErrorNamingTheFont) {
    const std::pair<GlyphSheet::Face, const char*> cases[] = {
        {{"Quicksand Regular", 1400, 72, false, false}, "glyph "},
        {{"Quicksand Bold", 700, 72, true, false}, "the glyphs of a line at 700 points do not fit"},
    };
    for (const auto& [face, said] : cases) {
        try {
            GlyphSheet::line(face, 0, "WMÉa");
            ADD_FAILURE() << face.size;
        } catch (const std::runtime_error& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("font \"" + face.fontName + "\" (\"" + Font::fileFor(face.fontName) + "\")"),
                      std::string::npos) << message;
            EXPECT_NE(message.find(said), std::string::npos) << message;
        }
    }
    // The sheet still serves the sizes that fit.
    EXPECT_EQ(GlyphSheet::line({"Quicksand Regular", 22, 72, false, false}, 0, "Éa").letters.size(), 2u);
}

// The dot of i and j and the accents of í, ï, î, ì stand apart from the stem, with a row clearly
// lighter between, in every font and size the game writes with, at every resolution from the
// starting window (the stage drawn at 0.64) up to four times the stage's size; raised by less
// than a pixel from where the font library draws them.
TEST_F(GlyphSheetTest, EveryDotAndAccentStandsApartFromItsStem) {
    struct Size {
        const char* font;
        int size;
    };
    const Size sizes[] = {{"Quicksand Bold", 22}, {"Quicksand Bold", 28}, {"Quicksand Bold", 45},
                          {"Quicksand Regular", 22}, {"Quicksand Regular", 25}};
    const char* letters[] = {"i", "j", "\u00ed", "\u00ef", "\u00ee", "\u00ec"};
    int merged = 0;  // for the record in the log
    for (const Size& s : sizes)
        for (int dpi = 46; dpi <= 288; dpi += dpi < 144 ? 1 : 4)
            for (const char* letter : letters) {
                SCOPED_TRACE(std::string(s.font) + " " + std::to_string(s.size) + "@" + std::to_string(dpi) + ": " + letter);
                auto font = Font::get(s.font, s.size, dpi);
                ASSERT_TRUE(font);
                SDL_Surface* rendered = TTF_RenderUTF8_Blended(font.get(), letter, SDL_Color{255, 255, 255, 255});
                ASSERT_NE(rendered, nullptr);
                SDL_Surface* library = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
                SDL_FreeSurface(rendered);
                const int width = library->w, height = library->h;
                const std::vector<int> drawn =
                    drawnFromSheet(GlyphSheet::line({s.font, s.size, dpi, false, false}, 0, letter), width, height);
                std::vector<double> rows;
                int firstInk = -1, libraryFirstInk = -1;
                for (int y = 0; y < height; ++y) {
                    int darkest = 0, libraryDarkest = 0;
                    for (int x = 0; x < width; ++x) {
                        darkest = std::max(darkest, drawn[static_cast<std::size_t>(y) * width + x]);
                        const auto* row = static_cast<const std::uint8_t*>(library->pixels) + y * library->pitch;
                        libraryDarkest = std::max<int>(libraryDarkest, row[x * 4 + 3]);
                    }
                    rows.push_back(darkest / 255.0);
                    if (firstInk < 0 && darkest > 0) firstInk = y;
                    if (libraryFirstInk < 0 && libraryDarkest > 0) libraryFirstInk = y;
                }
                SDL_FreeSurface(library);
                merged += !markStandsApart(rows);
                EXPECT_TRUE(markStandsApart(rows));
                EXPECT_GE(firstInk, libraryFirstInk - 1);
                EXPECT_LE(firstInk, libraryFirstInk);
            }
    EXPECT_EQ(merged, 0);
}

// An outline is the letter grown by its width: it covers every pixel near the letter, over a dot
// smaller than the width too.
TEST_F(GlyphSheetTest, AnOutlineCoversEveryPixelNearItsLetter) {
    constexpr int kOutline = 3;
    for (int dpi = 46; dpi <= 72; ++dpi)
        for (const char* letters : {"ij\u00ef\u00ee", "mots \u00e9t\u00e9"}) {
            SCOPED_TRACE(std::to_string(dpi) + ": " + letters);
            GlyphSheet::Line line = GlyphSheet::line({"Quicksand Bold", 22, dpi, false, false}, kOutline, letters);
            // Both drawn with room for the outline around them.
            for (auto* pieces : {&line.letters, &line.outlines})
                for (auto& piece : *pieces) {
                    piece.left += kOutline;
                    piece.top += kOutline;
                }
            const int width = line.width + 2 * kOutline, height = 40;
            const std::vector<int> ink = drawnFromSheet(line, width, height);
            GlyphSheet::Line rings;
            rings.letters = line.outlines;
            const std::vector<int> ring = drawnFromSheet(rings, width, height);
            // Next to a pixel mostly inked, the outline is still a whole pixel and more away.
            int uncovered = 0;
            for (int y = 1; y + 1 < height; ++y)
                for (int x = 1; x + 1 < width; ++x) {
                    bool near = false;
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx)
                            near = near || ink[static_cast<std::size_t>(y + dy) * width + x + dx] >= 128;
                    uncovered += near && ring[static_cast<std::size_t>(y) * width + x] < 250;
                }
            EXPECT_EQ(uncovered, 0);
        }
}

}  // namespace
