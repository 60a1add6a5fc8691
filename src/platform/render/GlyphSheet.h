#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/geom/Rectangle.h"

class Texture;

// One picture holding the glyphs of every font, size and outline the text fields draw, each
// rasterised once, so that texts go out as quads of a single texture and batch together. A line
// is shaped and hinted the way the font library renders a whole line, and its glyphs land on the
// pixels that line's picture would have put them on, except that a dot or accent is raised where
// needed to leave a whole clear pixel row over its letter. When the sheet is full it starts over
// (generation() changes), and whatever was laid out from it must be laid out again.
class GlyphSheet {
public:
    // The side of the sheet in pixels.
    static constexpr int kSide = 1024;

    // A registered font name (render/Font.h) at a size in points and a resolution.
    struct Face {
        std::string fontName;
        int size = 12;
        int dpi = 72;
        bool bold = false;
        bool underline = false;
    };
    // A glyph's picture: where it lies on the line's picture, in pixels from its corner, and
    // its rectangle in the sheet.
    struct Piece {
        int left = 0, top = 0;
        Rectangle region;
    };
    struct Line {
        std::vector<Piece> letters;
        // The letters' outlines, `outline` pixels wide, centred on the letters.
        std::vector<Piece> outlines;
        // The underline, in pixels from the picture's corner (empty without one); drawn from
        // solidRegion().
        Rectangle underline;
        // The width of the picture the font library would render for the line (0: nothing to draw).
        int width = 0;
    };

    // Lays out one line of UTF-8 text, with the letters' outlines when outline > 0. Empty when
    // the font cannot be opened.
    static Line line(const Face& face, int outline, const std::string& text);
    // The sheet's picture. Glyphs added later go into it in place; quads must take it anew each
    // frame, as it is a new picture once the sheet starts over.
    static std::shared_ptr<Texture> texture();
    // An opaque white rectangle of the sheet, for plain bars in the text's colour.
    static Rectangle solidRegion();
    // Changes each time the sheet starts over.
    static unsigned generation();
    // Glyph pictures made since start, all fonts and outlines together.
    static std::size_t glyphsMade();
};
