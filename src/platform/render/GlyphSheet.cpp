#include "platform/render/GlyphSheet.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BBOX_H
#include FT_GLYPH_H
#include FT_OUTLINE_H
#include FT_STROKER_H
#include FT_SYNTHESIS_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "platform/render/Font.h"
#include "platform/textures/Texture.h"

namespace {

// The hinting the fonts are opened with (render/Font.cpp): advances, kerning and bitmaps follow it.
constexpr FT_Int32 kLoadFlags = FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT;
// A transparent pixel around every picture keeps linear filtering from reading its neighbours.
constexpr int kGutter = 1;
constexpr int kSolidSide = 4;

// A font file opened at one size and resolution, for shaping and drawing glyphs.
struct Shaper {
    FT_Face face = nullptr;
    hb_font_t* font = nullptr;
    int ascent = 0;
    Rectangle underline;  // relative to the top of a line's picture, before its vertical shift

    ~Shaper() {
        if (font) hb_font_destroy(font);  // releases the face
    }
};

struct GlyphKey {
    std::string path;
    int size, dpi, outline;
    bool bold;
    unsigned index;
    bool operator<(const GlyphKey& o) const {
        return std::tie(path, size, dpi, outline, bold, index) < std::tie(o.path, o.size, o.dpi, o.outline, o.bold, o.index);
    }
};

struct Glyph {
    int left = 0, top = 0;  // the picture's corner from the pen, y up from the baseline
    Rectangle region;       // empty for a glyph without ink
};

struct Sheet {
    FT_Library library = nullptr;
    std::map<std::tuple<std::string, int, int>, std::unique_ptr<Shaper>> shapers;
    std::map<GlyphKey, Glyph> glyphs;
    std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(static_cast<std::size_t>(GlyphSheet::kSide) * GlyphSheet::kSide * 4);
    int cursorX = 0, cursorY = 0, rowHeight = 0;
    unsigned generation = 0;
    std::size_t made = 0;
    bool startedOver = true;
    Rectangle changed;  // where glyphs went since the picture last took them
    std::shared_ptr<Texture> texture;
    // The picture before the sheet started over: quads already sent this frame may still point
    // at it.
    std::shared_ptr<Texture> previous;

    Sheet() { startOver(); }
    ~Sheet() {
        shapers.clear();
        if (library) FT_Done_FreeType(library);
    }

    void startOver() {
        glyphs.clear();
        std::fill(pixels.begin(), pixels.end(), 0);
        cursorX = cursorY = rowHeight = 0;
        ++generation;
        startedOver = true;
        std::uint8_t* solid = nullptr;
        place(kSolidSide, kSolidSide, solid);
        for (int y = 0; y < kSolidSide; ++y)
            std::fill_n(solid + static_cast<std::size_t>(y) * GlyphSheet::kSide * 4, kSolidSide * 4, 255);
    }

    // Finds room for a picture of w x h on the current row or a new one; false when full.
    bool place(int w, int h, std::uint8_t*& corner) {
        const int side = GlyphSheet::kSide;
        if (w + 2 * kGutter > side || h + 2 * kGutter > side) return false;
        if (cursorX + w + 2 * kGutter > side) {
            cursorX = 0;
            cursorY += rowHeight;
            rowHeight = 0;
        }
        if (cursorY + h + 2 * kGutter > side) return false;
        corner = pixels.data() + (static_cast<std::size_t>(cursorY + kGutter) * side + cursorX + kGutter) * 4;
        lastPlace = Rectangle(cursorX + kGutter, cursorY + kGutter, w, h);
        cursorX += w + 2 * kGutter;
        rowHeight = std::max(rowHeight, h + 2 * kGutter);
        changed = changed.isEmpty() ? lastPlace : changed.unionWith(lastPlace);
        return true;
    }
    Rectangle lastPlace;
};

Sheet& sheet() {
    static Sheet s;
    return s;
}

// Where the font library draws the underline of a line: the rows an underlined dot has that a
// plain one has not, across the whole width.
Rectangle underlineOf(TTF_Font* font) {
    const int style = TTF_GetFontStyle(font);
    TTF_SetFontStyle(font, style | TTF_STYLE_UNDERLINE);
    SDL_Surface* lined = TTF_RenderUTF8_Blended(font, ".", SDL_Color{255, 255, 255, 255});
    TTF_SetFontStyle(font, style);
    Rectangle band;
    if (!lined) return band;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(lined, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(lined);
    if (!rgba) return band;
    int first = -1, last = -1;
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        bool full = true;
        for (int x = 0; x < rgba->w && full; ++x) full = row[x * 4 + 3] == 255;
        if (full) {
            if (first < 0) first = y;
            last = y;
        }
    }
    SDL_FreeSurface(rgba);
    if (first >= 0) band = Rectangle(0, first, 0, last - first + 1);
    return band;
}

Shaper* shaperFor(Sheet& s, const GlyphSheet::Face& face) {
    const std::string path = Font::fileFor(face.fontName);
    auto ttf = Font::get(face.fontName, face.size, face.dpi);
    if (path.empty() || !ttf) return nullptr;
    auto key = std::make_tuple(path, face.size, face.dpi);
    if (auto it = s.shapers.find(key); it != s.shapers.end()) return it->second.get();
    if (!s.library && FT_Init_FreeType(&s.library) != 0) return nullptr;
    FT_Face ftFace = nullptr;
    if (FT_New_Face(s.library, path.c_str(), 0, &ftFace) != 0) return nullptr;
    if (FT_Set_Char_Size(ftFace, 0, face.size * 64, face.dpi, face.dpi) != 0) {
        FT_Done_Face(ftFace);
        return nullptr;
    }
    auto shaper = std::make_unique<Shaper>();
    shaper->face = ftFace;
    shaper->font = hb_ft_font_create_referenced(ftFace);
    FT_Done_Face(ftFace);  // the font holds its own reference
    hb_ft_font_set_load_flags(shaper->font, kLoadFlags);
    shaper->ascent = TTF_FontAscent(ttf.get());
    shaper->underline = underlineOf(ttf.get());
    return s.shapers.emplace(key, std::move(shaper)).first->second.get();
}

// The exact vertical extent of one contour of an outline, in 26.6 pixels.
FT_BBox contourBox(const FT_Outline& outline, int contour) {
    const int first = contour == 0 ? 0 : outline.contours[contour - 1] + 1, last = outline.contours[contour];
    short end = static_cast<short>(last - first);
    FT_Outline one{};
    one.n_contours = 1;
    one.n_points = static_cast<short>(last - first + 1);
    one.points = outline.points + first;
    one.tags = outline.tags + first;
    one.contours = &end;
    FT_BBox box{};
    FT_Outline_Get_BBox(&one, &box);
    return box;
}

// Hinting puts the baseline and the x-height on whole pixels, but not the mark above a letter
// (the dot of i and j, an accent): at small sizes its antialiased edge then shares a pixel row
// with the top of the stem and "i" reads "l". The mark is raised, by less than a pixel, until
// a row all but clear lies between them. A mark is the topmost group of contours when it is
// shorter than the rest of the glyph below it (not the stem of "!").
void clearMarkAbove(FT_Outline& outline) {
    const int count = outline.n_contours;
    if (count < 2) return;
    std::vector<FT_BBox> boxes;
    for (int c = 0; c < count; ++c) boxes.push_back(contourBox(outline, c));
    std::vector<bool> inMark(count, false);
    int top = 0;
    for (int c = 1; c < count; ++c)
        if (boxes[c].yMax > boxes[top].yMax) top = c;
    inMark[top] = true;
    FT_Pos markBottom = boxes[top].yMin, markTop = boxes[top].yMax;
    for (bool grew = true; grew;) {
        grew = false;
        for (int c = 0; c < count; ++c)
            if (!inMark[c] && boxes[c].yMax > markBottom) {
                inMark[c] = grew = true;
                markBottom = std::min(markBottom, boxes[c].yMin);
            }
    }
    FT_Pos bodyBottom = 0, bodyTop = 0;
    bool body = false;
    for (int c = 0; c < count; ++c)
        if (!inMark[c]) {
            bodyBottom = body ? std::min(bodyBottom, boxes[c].yMin) : boxes[c].yMin;
            bodyTop = body ? std::max(bodyTop, boxes[c].yMax) : boxes[c].yMax;
            body = true;
        }
    if (!body || markTop - markBottom >= bodyTop - bodyBottom) return;
    // The first whole row above the body may hold at most a quarter of the mark's edge.
    const FT_Pos clear = ((bodyTop + 63) & -64) + 48;
    if (markBottom >= clear) return;
    for (int c = 0; c < count; ++c) {
        if (!inMark[c]) continue;
        for (int p = c == 0 ? 0 : outline.contours[c - 1] + 1; p <= outline.contours[c]; ++p)
            outline.points[p].y += clear - markBottom;
    }
}

// A glyph's coverage, one byte a pixel, and its corner from the pen (y up from the baseline).
struct Coverage {
    int left = 0, top = 0, width = 0, rows = 0;
    std::vector<std::uint8_t> pixels;
};

// Draws a glyph and releases it.
bool draw(FT_Glyph glyph, Coverage& out) {
    const bool drawn = FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0;
    if (drawn) {
        const auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(glyph);
        const FT_Bitmap& bitmap = bitmapGlyph->bitmap;
        out = Coverage{bitmapGlyph->left, bitmapGlyph->top, 0, 0, {}};
        if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
            out.width = static_cast<int>(bitmap.width);
            out.rows = static_cast<int>(bitmap.rows);
            for (int y = 0; y < out.rows; ++y) {
                const std::uint8_t* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
                out.pixels.insert(out.pixels.end(), row, row + out.width);
            }
        }
    }
    FT_Done_Glyph(glyph);
    return drawn;
}

// Where either covers, the more.
Coverage unite(const Coverage& a, const Coverage& b) {
    if (a.width == 0 || a.rows == 0) return b;
    if (b.width == 0 || b.rows == 0) return a;
    Coverage out;
    out.left = std::min(a.left, b.left);
    out.top = std::max(a.top, b.top);
    out.width = std::max(a.left + a.width, b.left + b.width) - out.left;
    out.rows = out.top - std::min(a.top - a.rows, b.top - b.rows);
    out.pixels.assign(static_cast<std::size_t>(out.width) * out.rows, 0);
    for (const Coverage* part : {&a, &b})
        for (int y = 0; y < part->rows; ++y)
            for (int x = 0; x < part->width; ++x) {
                std::uint8_t& to = out.pixels[static_cast<std::size_t>(out.top - part->top + y) * out.width +
                                              part->left - out.left + x];
                to = std::max(to, part->pixels[static_cast<std::size_t>(y) * part->width + x]);
            }
    return out;
}

// The glyph's picture: the letter itself, or its outline `outline` pixels wide, as the font
// library draws them but for a mark kept clear of its letter. False when it has none.
bool render(FT_Face face, unsigned index, bool bold, int outline, Coverage& out) {
    if (FT_Load_Glyph(face, index, kLoadFlags) != 0) return false;
    if (bold) FT_GlyphSlot_Embolden(face->glyph);
    if (face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) clearMarkAbove(face->glyph->outline);
    FT_Glyph glyph = nullptr;
    if (FT_Get_Glyph(face->glyph, &glyph) != 0) return false;
    if (outline <= 0) return draw(glyph, out);
    // The band on both sides of every edge fills the counters, the letter grown by the width
    // fills over a dot narrower than the width, where the band's two borders cross and cancel.
    FT_Glyph grown = nullptr;
    if (FT_Glyph_Copy(glyph, &grown) != 0) {
        FT_Done_Glyph(glyph);
        return false;
    }
    FT_Stroker stroker = nullptr;
    FT_Stroker_New(face->glyph->library, &stroker);
    FT_Stroker_Set(stroker, outline * 64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    FT_Glyph_Stroke(&glyph, stroker, 1);
    FT_Glyph_StrokeBorder(&grown, stroker, 0, 1);
    FT_Stroker_Done(stroker);
    Coverage band, whole;
    const bool bandDrawn = draw(glyph, band), wholeDrawn = draw(grown, whole);
    if (!bandDrawn || !wholeDrawn) return false;
    out = unite(band, whole);
    return true;
}

const Glyph& glyphFor(Sheet& s, const std::string& path, const GlyphSheet::Face& face, Shaper& shaper, unsigned index,
                      int outline) {
    GlyphKey key{path, face.size, face.dpi, outline, face.bold, index};
    if (auto it = s.glyphs.find(key); it != s.glyphs.end()) return it->second;
    Glyph made;
    Coverage picture;
    if (render(shaper.face, index, face.bold, outline, picture)) {
        made.left = picture.left;
        made.top = picture.top;
        const int w = picture.width, h = picture.rows;
        std::uint8_t* corner = nullptr;
        if (w > 0 && h > 0) {
            // Starting over would not make room for it, and every line that holds it would
            // start the sheet over again, for ever.
            if (w + 2 * kGutter > GlyphSheet::kSide || h + 2 * kGutter > GlyphSheet::kSide)
                throw std::runtime_error("font \"" + face.fontName + "\" (\"" + path + "\"): glyph " +
                                         std::to_string(index) + " is " + std::to_string(w) + " x " +
                                         std::to_string(h) + " pixels at " + std::to_string(face.size) +
                                         " points, larger than the glyph sheet (" + std::to_string(GlyphSheet::kSide) +
                                         " on a side)");
            if (!s.place(w, h, corner)) {
                s.startOver();
                s.place(w, h, corner);
            }
            if (corner) {
                for (int y = 0; y < h; ++y) {
                    const std::uint8_t* src = picture.pixels.data() + static_cast<std::size_t>(y) * w;
                    std::uint8_t* dst = corner + static_cast<std::size_t>(y) * GlyphSheet::kSide * 4;
                    // White, premultiplied: every channel is the coverage.
                    for (int x = 0; x < w; ++x) std::fill_n(dst + x * 4, 4, src[x]);
                }
                made.region = s.lastPlace;
            }
        }
    }
    ++s.made;
    return s.glyphs.emplace(key, made).first->second;
}

int floorPixels(hb_position_t p) { return static_cast<int>(p >> 6); }

// One try at a line; false when the sheet started over meanwhile, which drops the glyphs it
// had looked up.
bool layLine(Sheet& s, const GlyphSheet::Face& face, int outline, const std::string& text, GlyphSheet::Line& out) {
    out = GlyphSheet::Line();
    Shaper* shaper = shaperFor(s, face);
    if (!shaper || text.empty()) return true;
    const std::string path = Font::fileFor(face.fontName);
    const unsigned generation = s.generation;

    // Held so that a glyph too large for the sheet, which throws, does not leak it.
    const std::unique_ptr<hb_buffer_t, void (*)(hb_buffer_t*)> held(hb_buffer_create(), &hb_buffer_destroy);
    hb_buffer_t* buffer = held.get();
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    hb_buffer_add_utf8(buffer, text.c_str(), static_cast<int>(text.size()), 0, -1);
    hb_shape(shaper->font, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);

    // The line's picture starts at its leftmost ink or its pen, whichever is further left, and
    // its top at the ascent or the highest ink, as the font library sizes it.
    struct Pen {
        int x;
        unsigned index;
        const Glyph* letter;
    };
    std::vector<Pen> pens;
    hb_position_t x = 0;
    int minX = 0, maxX = 0, minY = 0;
    for (unsigned g = 0; g < count; ++g) {
        const int penX = floorPixels(x + positions[g].x_offset);
        x += positions[g].x_advance;
        const Glyph& letter = glyphFor(s, path, face, *shaper, infos[g].codepoint, 0);
        pens.push_back({penX, infos[g].codepoint, &letter});
        if (letter.region.width > 0) {
            minX = std::min(minX, penX + letter.left);
            maxX = std::max(maxX, penX + letter.left + static_cast<int>(letter.region.width));
            minY = std::min(minY, shaper->ascent - letter.top);
        }
    }
    if (s.generation != generation) return false;
    maxX = std::max(maxX, floorPixels(x));
    out.width = maxX - minX;
    const int startX = -minX, startY = -minY;
    for (const Pen& pen : pens)
        if (pen.letter->region.width > 0)
            out.letters.push_back({startX + pen.x + pen.letter->left, startY + shaper->ascent - pen.letter->top,
                                   pen.letter->region});
    for (const Pen& pen : pens) {
        if (outline <= 0) break;
        const Glyph& ring = glyphFor(s, path, face, *shaper, pen.index, outline);
        if (ring.region.width > 0)
            out.outlines.push_back({startX + pen.x + ring.left, startY + shaper->ascent - ring.top, ring.region});
    }
    if (face.underline && out.width > 0 && shaper->underline.height > 0)
        out.underline = Rectangle(0, startY + shaper->underline.y, out.width, shaper->underline.height);
    return s.generation == generation;
}

}  // namespace

GlyphSheet::Line GlyphSheet::line(const Face& face, int outline, const std::string& text) {
    Line out;
    // A second try starts on a sheet that holds nothing but the line's glyphs: if it must start
    // over again, they cannot all be on the sheet at once.
    if (!layLine(sheet(), face, outline, text, out) && !layLine(sheet(), face, outline, text, out))
        throw std::runtime_error("font \"" + face.fontName + "\" (\"" + Font::fileFor(face.fontName) +
                                 "\"): the glyphs of a line at " + std::to_string(face.size) +
                                 " points do not fit on the glyph sheet together");
    return out;
}

std::shared_ptr<Texture> GlyphSheet::texture() {
    Sheet& s = sheet();
    if (s.startedOver || !s.texture) {
        s.previous = std::move(s.texture);
        s.texture = Texture::fromBitmapData({kSide, kSide, s.pixels, true});
        s.startedOver = false;
    } else if (!s.changed.isEmpty()) {
        // New glyphs only fill room no glyph drawn so far lies on: the picture changes in place.
        s.texture->updatePixels(s.changed, s.pixels);
    }
    s.changed = Rectangle();
    return s.texture;
}

Rectangle GlyphSheet::solidRegion() {
    // The middle of the block, so that filtering at its edges still reads white.
    return Rectangle(kGutter + 1, kGutter + 1, kSolidSide - 2, kSolidSide - 2);
}

unsigned GlyphSheet::generation() { return sheet().generation; }

std::size_t GlyphSheet::glyphsMade() { return sheet().made; }
