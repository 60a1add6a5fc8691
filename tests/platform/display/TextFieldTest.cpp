#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstring>

#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/render/GlyphSheet.h"
#include "harness/MarkGap.h"
#include "harness/RecordingSink.h"
#include "harness/RenderFixture.h"
#include "platform/render/TextLayout.h"

namespace {

class TextFieldTest : public RenderFixture {};

TEST_F(TextFieldTest, WrapsAtWordsAndDropsTheBlanksOfABreak) {
    auto font = Font::get("Quicksand Regular", 22);
    ASSERT_TRUE(font);
    const int word = TextLayout::measure(font.get(), "aaaa");
    // Room for one word and a half: every word on its own line, without the blanks.
    auto lines = TextLayout::wrap(font.get(), "aaaa  aaaa aaaa\n\naaaa", word * 1.5);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].text, "aaaa");
    EXPECT_EQ(lines[1].text, "aaaa");
    EXPECT_EQ(lines[2].text, "aaaa");
    EXPECT_EQ(lines[3].text, "");
    EXPECT_EQ(lines[4].text, "aaaa");
    for (const auto& line : lines)
        EXPECT_LE(line.width, word * 1.5);
    // A word wider than the width stands alone; blanks written at the ends are kept.
    lines = TextLayout::wrap(font.get(), " aaaaaaaaaaaa b ", word);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, " aaaaaaaaaaaa");
    EXPECT_EQ(lines[1].text, "b ");
    EXPECT_TRUE(TextLayout::wrap(font.get(), "", 100).empty());
}

TEST_F(TextFieldTest, FrenchPunctuationNeverStandsAloneAtALineEnd) {
    auto font = Font::get("Quicksand Regular", 25);
    ASSERT_TRUE(font);
    const double width = TextLayout::measure(font.get(), "la parole");
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"la parole !", {"la", "parole !"}},
        {"la parole ?", {"la", "parole ?"}},
        {"la parole : oui", {"la", "parole :", "oui"}},
        {"la parole ; oui", {"la", "parole ;", "oui"}},
        {"dit \u00ab oui \u00bb", {"dit", "\u00ab oui \u00bb"}},
        // Other blanks still break, and a glued group wider than the line stands alone.
        {"la parole la parole", {"la parole", "la parole"}},
        {"parole ! ! !", {"parole ! ! !"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        for (const auto& line : TextLayout::wrap(font.get(), c.text, width)) got.push_back(line.text);
        EXPECT_EQ(got, c.lines) << c.text;
    }
}

TEST_F(TextFieldTest, AutoSizeResizesTheBox) {
    auto font = Font::get("Quicksand Bold", 45);
    ASSERT_TRUE(font);
    const double lineHeight = TTF_FontLineSkip(font.get());
    const double textWidth = TextLayout::measure(font.get(), "VERBOLUNE");

    TextField both(600, 500, "VERBOLUNE", "Quicksand Bold", 45);
    both.setAutoSize("bothDirections");
    EXPECT_DOUBLE_EQ(both.width(), textWidth);
    EXPECT_DOUBLE_EQ(both.height(), lineHeight);

    TextField horizontal(600, 500, "VERBOLUNE", "Quicksand Bold", 45);
    horizontal.setAutoSize("horizontal");
    EXPECT_DOUBLE_EQ(horizontal.width(), textWidth);
    EXPECT_DOUBLE_EQ(horizontal.height(), 500);

    // Vertical keeps the width (set after the field was made), wraps and takes the text's height.
    const std::string text(60, 'o');
    std::string words;
    for (int i = 0; i < 30; ++i)
        words += "mot ";
    TextField vertical(600, 500, words + "\nfin", "Quicksand Bold", 45);
    vertical.setWidth(300);
    vertical.setAutoSize("vertical");
    EXPECT_DOUBLE_EQ(vertical.width(), 300);
    const int lines = static_cast<int>(std::lround(vertical.height() / lineHeight));
    EXPECT_GT(lines, 3);
    EXPECT_DOUBLE_EQ(vertical.height(), lines * lineHeight);
    EXPECT_LE(vertical.textBounds().width, 300);

    // Trailing blanks written in a piece of text count in its width (pieces are laid side by side).
    TextField piece(600, 500, "Le ", "Quicksand Regular", 22);
    TextField bare(600, 500, "Le", "Quicksand Regular", 22);
    piece.setAutoSize("bothDirections");
    bare.setAutoSize("bothDirections");
    EXPECT_GT(piece.width(), bare.width());

    // Empty, a field sized to its text keeps the height of one line, as an empty line of text
    // does, and no width.
    auto small = Font::get("Quicksand Bold", 22);
    for (const char* autoSize : {"bothDirections", "vertical"}) {
        TextField empty(100, 100, "", "Quicksand Bold", 22);
        empty.setAutoSize(autoSize);
        EXPECT_EQ(empty.width(), std::string(autoSize) == "vertical" ? 100 : 0) << autoSize;
        EXPECT_DOUBLE_EQ(empty.height(), TTF_FontLineSkip(small.get())) << autoSize;
    }
}

TEST_F(TextFieldTest, UnknownFontFallsBackToTheFirstRegistered) {
    TextField named(600, 500, "bonjour", "Quicksand Bold", 22);
    TextField unknown(600, 500, "bonjour", "Verdana", 22);
    named.setAutoSize("bothDirections");
    unknown.setAutoSize("bothDirections");
    EXPECT_GT(unknown.width(), 0);
    EXPECT_DOUBLE_EQ(unknown.width(), named.width());
}

// Left and right margins of the inked pixels of every line, inside the field's box.
struct LineMargins {
    int left, right;
};

std::vector<LineMargins> inkedMargins(const Frame& f, const Rectangle& box, double lineHeight, int lines) {
    std::vector<LineMargins> margins;
    for (int line = 0; line < lines; ++line) {
        int minX = INT32_MAX, maxX = -1;
        const int y0 = static_cast<int>(box.y + line * lineHeight), y1 = static_cast<int>(box.y + (line + 1) * lineHeight);
        for (int y = std::max(0, y0); y < std::min(f.height, y1); ++y)
            for (int x = 0; x < f.width; ++x)
                if (f.red(x, y) < 128) {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                }
        if (maxX >= 0)
            margins.push_back({static_cast<int>(minX - box.x), static_cast<int>(box.right() - 1 - maxX)});
    }
    return margins;
}

// Centred lines, wrapped by the field, are centred to the pixel at the window's full size and
// at the start-up size (the stage drawn at 0.64).
TEST_F(TextFieldTest, WrappedCentredLinesAreCentredToThePixel) {
    for (double scale : {1.0, 0.64}) {
        SCOPED_TRACE(scale);
        StageEngine& engine = openEngine(static_cast<int>(700 * scale), static_cast<int>(500 * scale), 700, 500,
                                         Rectangle(0, 0, 700 * scale, 500 * scale));
        engine.stage().setColor(0xFFFFFF);
        auto field = std::make_shared<TextField>(500, 100, "oooo olo oloolo ooo oloo lolo ollo oo olllo oooolo olo oolo lollo ooo olo oooo lo ollo "
                                                 "ooloo lolo oo ollo oolo olo oooo ollo loo oolo",
                                                 "Quicksand Regular", 25, 0x000000);
        field->setAutoSize("vertical");
        field->setX(100.3);
        field->setY(50);
        engine.stage().addChild(field);
        auto font = Font::get("Quicksand Regular", 25);
        const double lineHeight = TTF_FontLineSkip(font.get());
        const int lines = static_cast<int>(std::lround(field->height() / lineHeight));
        ASSERT_GE(lines, 3);

        const Frame f = frame();
        const Rectangle b = field->getBounds(&engine.stage());
        const Rectangle box(b.x * scale, b.y * scale, b.width * scale, b.height * scale);
        const auto margins = inkedMargins(f, box, lineHeight * scale, lines);
        ASSERT_EQ(static_cast<int>(margins.size()), lines);
        for (const LineMargins& m : margins) {
            EXPECT_GE(m.left, 0);
            EXPECT_NEAR(m.left, m.right, 1) << "left " << m.left << " right " << m.right;
        }
        closeEngine();
    }
}

// The colour tints the text without rasterising it again; a change of text does.
TEST_F(TextFieldTest, ColourTintsAndTextChangesAreDrawn) {
    StageEngine& engine = openEngine(300, 100, 300, 100);
    engine.stage().setColor(0xFFFFFF);
    auto field = std::make_shared<TextField>(300, 100, "IIIIIIII", "Quicksand Bold", 60, 0xFF0000);
    engine.stage().addChild(field);
    auto countInk = [](const Frame& f, std::uint32_t rgb) {
        int n = 0;
        for (int y = 0; y < f.height; ++y)
            for (int x = 0; x < f.width; ++x)
                n += f.rgb(x, y) == rgb;
        return n;
    };
    const int red = countInk(frame(), 0xFF0000);
    EXPECT_GT(red, 200);
    field->setColor(0x0000FF);
    Frame f = frame();
    EXPECT_EQ(countInk(f, 0xFF0000), 0);
    EXPECT_EQ(countInk(f, 0x0000FF), red);
    field->setText("I");
    EXPECT_LT(countInk(frame(), 0x0000FF), red / 4);
    field->dispose();
    EXPECT_EQ(countInk(frame(), 0x0000FF), 0);
}

// Every text goes out as quads of the one glyph sheet, whatever its font and size, so that texts
// batch together: one quad a glyph, the halos' quads before all the letters' of a run of fields.
TEST_F(TextFieldTest, TextsAreQuadsOfOneSheetWithTheHalosFirst) {
    auto fields = std::make_shared<Sprite>();
    auto cat = std::make_shared<TextField>(200, 50, "chat", "Quicksand Bold", 22, 0xFF0000);
    auto summer = std::make_shared<TextField>(200, 50, "l\u2019\u00e9t\u00e9\nAV", "Quicksand Regular", 25, 0xFF0000);
    summer->setY(60);
    for (auto& field : {cat, summer}) {
        field->setHalo(4, 0x00FF00);
        fields->addChild(field);
    }
    // Glyphs new to the sheet change its picture; the next frame finds them all there.
    RecordingSink first;
    fields->render(first, Matrix(), 1.0f);
    RecordingSink sink;
    fields->render(sink, Matrix(), 1.0f);
    const std::size_t glyphs = 4 + 5 + 2;
    ASSERT_EQ(sink.quads.size(), 2 * glyphs);
    for (std::size_t i = 0; i < sink.quads.size(); ++i) {
        EXPECT_EQ(sink.quads[i].texture, sink.quads[0].texture);
        EXPECT_EQ(sink.quads[i].color, i < glyphs ? 0x00FF00u : 0xFF0000u) << i;
    }
    // The line feed puts "AV" on a line of its own, below.
    EXPECT_GT(sink.quads.back().corners[0].y, sink.quads[glyphs + 4 + 4].corners[2].y);
}

}  // namespace

namespace {
// The red channel of every pixel: the letters below are red and their halos green, so it shows
// the letters alone, wherever the halos lie.
std::vector<int> redChannel(const Frame& f) {
    std::vector<int> red;
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x) red.push_back(f.red(x, y));
    return red;
}

// The box of the pixels whose given channel (0 red, 1 green) is lit.
Rectangle lit(const Frame& f, int channel) {
    int minX = INT32_MAX, minY = INT32_MAX, maxX = -1, maxY = -1;
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x)
            if (f.pixels[(static_cast<std::size_t>(y) * f.width + x) * 4 + channel] > 0) {
                minX = std::min(minX, x);
                minY = std::min(minY, y);
                maxX = std::max(maxX, x);
                maxY = std::max(maxY, y);
            }
    return Rectangle(minX, minY, maxX - minX + 1, maxY - minY + 1);
}
}  // namespace

// A halo edges the letters evenly in its own colour, at the window's full size and at the
// start-up size, and leaves the letters, the box and the layout exactly as they were.
TEST_F(TextFieldTest, AHaloEdgesTheLettersWithoutMovingThem) {
    for (double scale : {1.0, 0.64}) {
        SCOPED_TRACE(scale);
        StageEngine& engine = openEngine(static_cast<int>(300 * scale), static_cast<int>(100 * scale), 300, 100,
                                         Rectangle(0, 0, 300 * scale, 100 * scale));
        auto field = std::make_shared<TextField>(300, 100, "d\xC3\xA9j\xC3\xA0 vu", "Quicksand Bold", 40, 0xFF0000);
        field->setAutoSize("bothDirections");
        field->setX(20.3);
        field->setY(10);
        engine.stage().addChild(field);
        const Frame plain = frame();
        const Rectangle box = field->getBounds(&engine.stage());
        const Rectangle text = field->textBounds();
        EXPECT_FALSE(field->hasUnderlay());

        field->setHalo(4, 0x00FF00);
        EXPECT_TRUE(field->hasUnderlay());
        const Frame haloed = frame();
        EXPECT_EQ(redChannel(haloed), redChannel(plain));
        EXPECT_EQ(field->getBounds(&engine.stage()), box);
        EXPECT_EQ(field->textBounds(), text);

        const Rectangle letters = lit(haloed, 0), halo = lit(haloed, 1);
        const double width = 4 * scale;
        for (double margin : {letters.x - halo.x, halo.right() - letters.right(), letters.y - halo.y,
                              halo.bottom() - letters.bottom()}) {
            EXPECT_GE(margin, width - 1);
            EXPECT_LE(margin, width + 1);
        }
        closeEngine();
    }
}

// Letters that touch, one field each, as a word source lays them out: no halo covers a letter.
TEST_F(TextFieldTest, HalosOfNeighbouringFieldsLieUnderAllTheirLetters) {
    StageEngine& engine = openEngine(300, 100, 300, 100);
    auto word = std::make_shared<Sprite>();
    double x = 20;
    for (const char* letter : {"m", "o", "t", "s"}) {
        auto field = std::make_shared<TextField>(100, 100, letter, "Quicksand Bold", 40, 0xFF0000);
        field->setAutoSize("bothDirections");
        field->setX(x);
        field->setY(10);
        x += field->width() - 6;
        word->addChild(field);
    }
    engine.stage().addChild(word);
    const auto plain = redChannel(frame());
    for (int i = 0; i < word->numChildren(); ++i)
        static_cast<TextField&>(*word->getChildAt(i)).setHalo(4, 0x00FF00);
    EXPECT_EQ(redChannel(frame()), plain);
}

// Glyphs that a new text needs go into the sheet the window already draws from, in place: the
// text on screen keeps its quads, and the window shows what a renderer that never saw the sheet
// before draws of the same texts.
TEST_F(TextFieldTest, NewGlyphsGoIntoTheSheetInPlace) {
    auto first = std::make_shared<TextField>(300, 60, "Il était une fois", "Quicksand Regular", 29, 0xFFFFFF);
    auto second = std::make_shared<TextField>(300, 60, "quatorze wagons", "Quicksand Regular", 29, 0xFFD080);
    second->setY(60);
    StageEngine& engine = openEngine(300, 120, 300, 120);
    engine.stage().addChild(first);
    engine.nextFrame(1.0 / 30);
    RecordingSink before;
    first->render(before, Matrix(), 1.0f);
    const auto sheet = GlyphSheet::texture();
    const unsigned generation = GlyphSheet::generation();
    const std::size_t made = GlyphSheet::glyphsMade();

    engine.stage().addChild(second);
    engine.nextFrame(1.0 / 30);
    ASSERT_GT(GlyphSheet::glyphsMade(), made);
    ASSERT_EQ(GlyphSheet::generation(), generation);
    EXPECT_EQ(GlyphSheet::texture(), sheet);
    RecordingSink after;
    first->render(after, Matrix(), 1.0f);
    ASSERT_EQ(after.quads.size(), before.quads.size());
    for (std::size_t i = 0; i < after.quads.size(); ++i) {
        EXPECT_EQ(after.quads[i].texture, before.quads[i].texture);
        EXPECT_EQ(std::memcmp(after.quads[i].corners, before.quads[i].corners, sizeof after.quads[i].corners), 0) << i;
    }
    const Frame inPlace = frame();

    closeEngine();
    StageEngine& fresh = openEngine(300, 120, 300, 120);
    fresh.stage().addChild(first);
    fresh.stage().addChild(second);
    fresh.nextFrame(1.0 / 30);
    EXPECT_TRUE(frame().pixels == inPlace.pixels);
}

// Lines that each fit the glyph sheet but not all together: laying them out starts the sheet over
// at every try. It is an error naming the font, not a layout retried for ever.
TEST_F(TextFieldTest, TextsWhoseGlyphsCannotShareTheSheetAreAnErrorNamingTheFont) {
    auto field = std::make_shared<TextField>(3000, 3000, "W\nM\nQ\nO\nG\nD", "Quicksand Bold", 560, 0);
    StageEngine& engine = openEngine(300, 300, 300, 300);
    engine.stage().addChild(field);
    try {
        engine.nextFrame(1.0 / 30);
        ADD_FAILURE() << "laid out";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("font \"Quicksand Bold\""), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("do not fit on the glyph sheet together"), std::string::npos) << e.what();
    }
}

// A field in a container scaled up is drawn at the size it shows, sharp, not stretched: at twice
// the size it is the very picture of a field of twice the font size, on a window at 1:1 and at
// the starting window's 0.64, mirrored or not.
TEST_F(TextFieldTest, AFieldInAScaledContainerIsDrawnAtItsShownSize) {
    for (double windowScale : {1.0, 0.64})
        for (bool mirrored : {false, true}) {
            SCOPED_TRACE(std::to_string(windowScale) + (mirrored ? " mirrored" : ""));
            StageEngine& engine = openEngine(static_cast<int>(400 * windowScale), static_cast<int>(100 * windowScale), 400,
                                             100, Rectangle(0, 0, 400 * windowScale, 100 * windowScale));
            engine.stage().setColor(0xFFFFFF);
            auto place = [&](TextField& field) {
                field.setHAlign("left");
                field.setVAlign("top");
                engine.stage().addChild(field.shared_from_this());
            };
            auto big = std::make_shared<TextField>(360, 80, "Il lit jolie", "Quicksand Bold", 44, 0x000000);
            big->setX(mirrored ? 380.3 : 20.3);
            big->setScaleX(mirrored ? -1 : 1);
            big->setY(10.4);
            place(*big);
            const Frame reference = frame();
            big->removeFromParent();

            auto container = std::make_shared<Sprite>();
            container->setScaleX(mirrored ? -2 : 2);
            container->setScaleY(2);
            container->setX(mirrored ? 380.3 : 20.3);
            container->setY(10.4);
            auto field = std::make_shared<TextField>(180, 40, "Il lit jolie", "Quicksand Bold", 22, 0x000000);
            container->addChild(field);
            field->setHAlign("left");
            field->setVAlign("top");
            engine.stage().addChild(container);
            EXPECT_TRUE(frame().pixels == reference.pixels);
            closeEngine();
        }
}

// Scaling a text up and down again makes its glyphs for a few sizes, each once, not for every
// frame's scale; a page folding about its spine (scaled across only) makes none.
TEST_F(TextFieldTest, AnimatedScalesReuseTheGlyphsOfAFewSizes) {
    auto container = std::make_shared<Sprite>();
    auto field = std::make_shared<TextField>(300, 60, "lit", "Quicksand Bold", 22, 0x000000);
    container->addChild(field);
    RecordingSink warmUp;
    container->render(warmUp, Matrix(), 1.0f);
    const std::size_t before = GlyphSheet::glyphsMade();
    auto frames = [&](double from, double to, bool across) {
        for (int i = 0; i <= 60; ++i) {
            const double scale = from + (to - from) * i / 60;
            container->setScaleX(scale);
            if (!across) container->setScaleY(scale);
            RecordingSink sink;
            container->render(sink, Matrix(), 1.0f);
            EXPECT_EQ(sink.quads.size(), 3u);
        }
    };
    frames(1.0, 1.2, false);
    // 72 to 86 dots per inch: 15 sizes of 3 glyphs, the first of them made already.
    const std::size_t up = GlyphSheet::glyphsMade() - before;
    EXPECT_LE(up, 14u * 3u);
    frames(1.2, 1.0, false);
    EXPECT_EQ(GlyphSheet::glyphsMade() - before, up);
    container->setScaleY(1);
    frames(0.0, 1.0, true);
    EXPECT_EQ(GlyphSheet::glyphsMade() - before, up);
}

// In windows larger than the stage (shown at 1.02 to 2 times its size), the dots and accents of
// the smallest texts keep a clear row over their stems too.
TEST_F(TextFieldTest, MarksStayApartInLargeWindows) {
    struct Window {
        int width, height;
    };
    for (const Window& w : {Window{1430, 1100}, Window{1920, 1200}, Window{2560, 1440}, Window{2800, 2160}}) {
        const double scale = std::min(w.width / 1400.0, w.height / 1080.0);
        const Rectangle view((w.width - 1400 * scale) / 2, (w.height - 1080 * scale) / 2, 1400 * scale, 1080 * scale);
        StageEngine& engine = openEngine(w.width, w.height, 1400, 1080, view);
        std::vector<std::shared_ptr<TextField>> fields;
        double x = 100.37;
        for (const char* font : {"Quicksand Bold", "Quicksand Regular"})
            for (const char* letter : {"i", "j", "\u00ed", "\u00ef", "\u00ee", "\u00ec"}) {
                auto field = std::make_shared<TextField>(100, 100, letter, font, 22, 0xFFFFFF);
                field->setAutoSize("bothDirections");
                field->setX(x);
                field->setY(300.61);
                x += field->width() + 20;
                engine.stage().addChild(field);
                fields.push_back(field);
            }
        const Frame f = frame();
        ASSERT_EQ(f.width, w.width);
        for (const auto& field : fields) {
            SCOPED_TRACE(std::to_string(w.width) + " x " + std::to_string(w.height) + " " + field->fontName() + " " +
                         field->text());
            const Rectangle b = field->getBounds(&engine.stage());
            const int left = static_cast<int>(view.x + b.x * scale), right = static_cast<int>(view.x + b.right() * scale);
            const int top = static_cast<int>(view.y + b.y * scale), bottom = static_cast<int>(view.y + b.bottom() * scale);
            std::vector<double> rows;
            for (int y = top; y <= bottom; ++y) {
                int lightest = 0;
                for (int px = left; px <= right; ++px) lightest = std::max(lightest, f.red(px, y));
                rows.push_back(lightest / 255.0);
            }
            EXPECT_TRUE(markStandsApart(rows));
        }
        closeEngine();
    }
}
