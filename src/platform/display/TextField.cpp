/*
 * Lays text out into lines with SDL_ttf metrics at one pixel per stage unit. It then places quads
 * from a shared glyph sheet at the scale the field is shown, and feeds them to the sink. Each
 * setter that changes the layout runs `updateLayout`, which also drops the placed glyphs. `draw`
 * and `drawUnderlay` place them again lazily through `placeGlyphsFor` when they are invalid, when
 * the shown scale has changed or when the sheet has started over. The letter quads and the halo
 * outline quads come from the same placing pass, so both always match one layout.
 */
#include "platform/display/TextField.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/render/Font.h"
#include "platform/render/GlyphSheet.h"
#include "platform/render/QuadSink.h"
#include "platform/render/TextLayout.h"
#include "platform/textures/Texture.h"

namespace {

int pointSize(double fontSize) { return std::max(1, static_cast<int>(std::lround(fontSize))); }

// Halves always round up, including for negatives: -0.5 gives 0 and 2.5 gives 3. This keeps pixel
// positions consistent on both sides of the origin.
int roundToInt(double v) { return static_cast<int>(std::floor(v + 0.5)); }

}  // namespace

TextField::TextField(double width, double height, const std::string& text, const std::string& fontName, double fontSize,
                     std::uint32_t color, bool bold)
    : mText(text), mFontName(fontName), mFontSize(fontSize), mColor(color & 0xFFFFFF), mBold(bold), mBoxWidth(width),
      mBoxHeight(height) {
    updateLayout();
}

// An unchanged value skips the layout and keeps the placed glyphs. The other setters below follow
// the same rule.
void TextField::setText(const std::string& text) {
    if (text == mText)
        return;
    mText = text;
    updateLayout();
}

void TextField::setFontName(const std::string& name) {
    if (name == mFontName)
        return;
    mFontName = name;
    updateLayout();
}

void TextField::setFontSize(double size) {
    if (size == mFontSize)
        return;
    mFontSize = size;
    updateLayout();
}

void TextField::setBold(bool bold) {
    if (bold == mBold)
        return;
    mBold = bold;
    updateLayout();
}

void TextField::setUnderline(bool underline) {
    if (underline == mUnderline)
        return;
    mUnderline = underline;
    updateLayout();
}

void TextField::setHAlign(const std::string& align) {
    if (align == mHAlign)
        return;
    mHAlign = align;
    updateLayout();
}

void TextField::setVAlign(const std::string& align) {
    if (align == mVAlign)
        return;
    mVAlign = align;
    updateLayout();
}

void TextField::setAutoSize(const std::string& autoSize) {
    if (autoSize == mAutoSize)
        return;
    mAutoSize = autoSize;
    updateLayout();
}

// The colour is stored on every call. A width change only invalidates the placed glyphs, because
// the halo does not move the layout.
void TextField::setHalo(double width, std::uint32_t color) {
    mHaloColor = color & 0xFFFFFF;
    if (width == mHaloWidth)
        return;
    mHaloWidth = std::max(0.0, width);
    mGlyphsValid = false;
}

// An empty or disposed field has no halo to draw under it.
bool TextField::hasUnderlay() const { return mHaloWidth > 0 && !mLines.empty() && !isDisposed(); }

// This always lays out again. Under "horizontal" or "bothDirections" auto-sizing, `updateLayout`
// then overwrites the width just set.
void TextField::setWidth(double width) {
    mBoxWidth = width;
    updateLayout();
}

void TextField::setHeight(double height) {
    mBoxHeight = height;
    updateLayout();
}

void TextField::updateLayout() {
    mLines.clear();
    mLineHeight = 0;
    mGlyphs.clear();
    mHaloGlyphs.clear();
    mGlyphsValid = false;

    const bool fitsWidth = mAutoSize == "horizontal" || mAutoSize == "bothDirections";
    const bool fitsHeight = mAutoSize == "vertical" || mAutoSize == "bothDirections";
    double textWidth = 0;
    // If no font is found, the field gets no lines and a line height of 0, so an auto-sized box
    // collapses to 0.
    if (auto font = Font::get(mFontName, pointSize(mFontSize))) {
        // The style is set before wrapping, so bold and underline are counted in the measured line
        // widths.
        TTF_SetFontStyle(font.get(), (mBold ? TTF_STYLE_BOLD : 0) | (mUnderline ? TTF_STYLE_UNDERLINE : 0));
        // A wrap width of 0 is passed when the field sizes itself horizontally, so the text breaks
        // only at "\n".
        for (auto& line : TextLayout::wrap(font.get(), mText, fitsWidth ? 0.0 : mBoxWidth)) {
            textWidth = std::max(textWidth, static_cast<double>(line.width));
            mLines.push_back({std::move(line.text), static_cast<double>(line.width)});
        }
        mLineHeight = TTF_FontLineSkip(font.get());
    }
    // For example, three lines with a line skip of 15 give a height of 45, and an empty text gives
    // 15.
    if (fitsWidth)
        mBoxWidth = textWidth;
    // Empty, the field still holds one (empty) line, as any text box does.
    if (fitsHeight)
        mBoxHeight = std::max<std::size_t>(mLines.size(), 1) * mLineHeight;
}

// Any value other than "left" or "right" centres the line. A box of 100 and a line of 60 give 20.
// A line wider than the box gets a negative x.
double TextField::alignX(double lineWidth) const {
    if (mHAlign == "left")
        return 0;
    if (mHAlign == "right")
        return mBoxWidth - lineWidth;
    return (mBoxWidth - lineWidth) * 0.5;
}

// For example, a centred 100×50 box with lines of width 60 and 40, each 15 high, gives top = (50 −
// 30)/2 = 10, left 20 and right 80, so the result is (20, 10, 60, 30). With no lines, the result
// is a zero-size rectangle at the aligned x.
Rectangle TextField::textBounds() const {
    const double height = mLines.size() * mLineHeight;
    const double top = mVAlign == "top" ? 0 : mVAlign == "bottom" ? mBoxHeight - height : (mBoxHeight - height) * 0.5;
    double left = alignX(0), right = left;
    for (std::size_t i = 0; i < mLines.size(); ++i) {
        const double x = alignX(mLines[i].width);
        left = i == 0 ? x : std::min(left, x);
        right = i == 0 ? x + mLines[i].width : std::max(right, x + mLines[i].width);
    }
    return Rectangle(left, top, right - left, height);
}

Rectangle TextField::boundsIn(const Matrix& toSpace) const {
    return toSpace.transformBounds(Rectangle(0, 0, mBoxWidth, mBoxHeight));
}

// Drops the placed glyphs so that nothing refers to the sheet after disposal. The layout itself is
// kept.
void TextField::onDispose() {
    mGlyphs.clear();
    mHaloGlyphs.clear();
    mGlyphsValid = false;
    DisplayObject::onDispose();
}

// The sheet generation is recorded before any line is placed, so a start-over during this pass
// shows up at the end.
void TextField::placeGlyphs(float scale, bool again) const {
    mGlyphs.clear();
    mHaloGlyphs.clear();
    mGlyphsValid = true;
    mGlyphScale = scale;
    mSheetGeneration = GlyphSheet::generation();
    const GlyphSheet::Face face{mFontName, pointSize(mFontSize), std::max(1, roundToInt(72.0 * scale)), mBold, mUnderline};
    // The halo's outline in window pixels is at least 1. For example, a width of 1.5 at scale 2
    // gives 3.
    const int outline = mHaloWidth > 0 ? std::max(1, roundToInt(mHaloWidth * scale)) : 0;

    // Each line is laid out at the shown size and placed on whole pixels; its horizontal place
    // is worked out from its width at that size, so a centred line is centred to the pixel.
    const double top = textBounds().y;
    // Converts sheet pixels placed in window pixels back into field units by dividing by the
    // scale.
    const auto toField = [scale](int left, int top, const Rectangle& pixels) {
        return Rectangle(static_cast<double>(left) / scale, static_cast<double>(top) / scale, pixels.width / scale,
                         pixels.height / scale);
    };
    // The anchor is the smallest left and top over the drawn lines. If no line is drawn, it stays
    // at INT_MAX, but both quad lists are then empty and `addGlyphs` returns before using it.
    int anchorX = INT_MAX, anchorY = INT_MAX;
    for (std::size_t i = 0; i < mLines.size(); ++i) {
        const GlyphSheet::Line line = GlyphSheet::line(face, outline, mLines[i].text);
        // A line that draws nothing is skipped, but its index still pushes the later lines down.
        if (line.width <= 0)
            continue;
        const int left = roundToInt(alignX(line.width / scale) * scale);
        const int lineTop = roundToInt((top + i * mLineHeight) * scale);
        anchorX = std::min(anchorX, left);
        anchorY = std::min(anchorY, lineTop);
        for (const auto& letter : line.letters)
            mGlyphs.push_back({toField(left + letter.left, lineTop + letter.top, letter.region), letter.region});
        // The underline is drawn as a stretched solid patch of the sheet in the letter colour,
        // with the other letter quads.
        if (line.underline.height > 0)
            mGlyphs.push_back({toField(left + static_cast<int>(line.underline.x), lineTop + static_cast<int>(line.underline.y),
                                       line.underline),
                               GlyphSheet::solidRegion()});
        for (const auto& ring : line.outlines)
            mHaloGlyphs.push_back({toField(left + ring.left, lineTop + ring.top, ring.region), ring.region});
    }
    mAnchor = Point(static_cast<double>(anchorX) / scale, static_cast<double>(anchorY) / scale);
    // Laying out a later line may have started the sheet over: the earlier ones must follow. A
    // second start-over means the text's glyphs cannot be on one sheet at once: trying again
    // would never end.
    if (GlyphSheet::generation() != mSheetGeneration) {
        // On the first start-over, the pass runs once more with `again` set. A second start-over
        // throws.
        if (again)
            throw std::runtime_error("font \"" + mFontName + "\": the glyphs of a text at " +
                                     std::to_string(face.size) + " points do not fit on the glyph sheet together");
        placeGlyphs(scale, true);
    }
}

// Only the length of the matrix's vertical axis (c, d) sets the size. For example, a sink pixel
// scale of 2 inside a container scaled 0.5 vertically gives 1. The result is clamped to 0.05–4.
void TextField::placeGlyphsFor(const QuadSink& sink, const Matrix& ownToStage) const {
    // The letters' height as shown: a page folding about its spine (scaled across only) keeps its
    // glyphs, a field in a scaled container gets glyphs of the size it shows.
    const double shown = sink.pixelScale() * std::hypot(ownToStage.c, ownToStage.d);
    const float scale = static_cast<float>(std::clamp(shown, 0.05, 4.0));
    // Glyphs are placed again when they were invalidated, when the clamped scale differs or when
    // the sheet has started over since the last placing.
    if (!mGlyphsValid || scale != mGlyphScale || GlyphSheet::generation() != mSheetGeneration)
        placeGlyphs(scale);
}

void TextField::addGlyphs(QuadSink& sink, const std::vector<GlyphQuad>& quads, const Matrix& ownToStage,
                          std::uint32_t color, float alpha) const {
    if (quads.empty())
        return;
    float dx = 0, dy = 0;
    // Unrotated and scaled alike both ways (mirrored or not), the glyphs, placed at the shown
    // scale, have the window's pixels: one corner decides the shift, so that every glyph and the
    // halo move to the same whole pixels and the rows between a dot and its stem stay clear.
    const double side = std::abs(ownToStage.d);
    // The test is relative to |d|: |a| must equal |d| within 1e-9 of it, and b and c must be near
    // 0. A rotated or unevenly scaled field gets no shift.
    const bool pixelAligned = side > 0 && std::abs(std::abs(ownToStage.a) - side) < 1e-9 * side &&
                              std::abs(ownToStage.b) < 1e-9 * side && std::abs(ownToStage.c) < 1e-9 * side;
    if (pixelAligned) {
        // Only the anchor is snapped. The same dx and dy then go to every quad, which keeps the
        // letters' spacing relative to each other.
        const Point corner = ownToStage.transformPoint(mAnchor);
        float sx = static_cast<float>(corner.x), sy = static_cast<float>(corner.y);
        sink.snapToPixel(sx, sy);
        dx = sx - static_cast<float>(corner.x);
        dy = sy - static_cast<float>(corner.y);
    }
    const std::shared_ptr<Texture> sheet = GlyphSheet::texture();
    const float sheetSide = static_cast<float>(GlyphSheet::kSide);
    for (const GlyphQuad& quad : quads) {
        const Rectangle& r = quad.place;
        const Point corners[4] = {ownToStage.transformPoint(Point(r.x, r.y)),
                                  ownToStage.transformPoint(Point(r.x + r.width, r.y)),
                                  ownToStage.transformPoint(Point(r.x, r.y + r.height)),
                                  ownToStage.transformPoint(Point(r.x + r.width, r.y + r.height))};
        // The sheet is kGlyphSheet::kSide pixels on each side, so texture coordinates are pixel
        // positions divided by that side.
        const float u0 = static_cast<float>(quad.region.x) / sheetSide, v0 = static_cast<float>(quad.region.y) / sheetSide;
        const float u1 = static_cast<float>(quad.region.x + quad.region.width) / sheetSide;
        const float v1 = static_cast<float>(quad.region.y + quad.region.height) / sheetSide;
        const float uv[4][2] = {{u0, v0}, {u1, v0}, {u0, v1}, {u1, v1}};
        QuadVertex vertices[4];
        for (int i = 0; i < 4; ++i)
            vertices[i] = QuadVertex{static_cast<float>(corners[i].x) + dx, static_cast<float>(corners[i].y) + dy, uv[i][0],
                                     uv[i][1]};
        sink.addQuad(sheet.get(), vertices, color, alpha);
    }
}

// A field with no lines or that is disposed draws nothing and leaves the glyph cache untouched.
void TextField::draw(QuadSink& sink, const Matrix& ownToStage, float alpha) const {
    if (mLines.empty() || isDisposed())
        return;
    placeGlyphsFor(sink, ownToStage);
    addGlyphs(sink, mGlyphs, ownToStage, mColor, alpha);
}

// Uses the same placing pass as `draw`, so the halo sits under the same pixels as the letters, in
// the halo colour.
void TextField::drawUnderlay(QuadSink& sink, const Matrix& ownToStage, float alpha) const {
    if (!hasUnderlay())
        return;
    placeGlyphsFor(sink, ownToStage);
    addGlyphs(sink, mHaloGlyphs, ownToStage, mHaloColor, alpha);
}
