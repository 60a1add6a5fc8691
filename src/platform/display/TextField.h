#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"

// A box of UTF-8 text in a registered font (render/Font.h). Lines break at "\n" and, unless the
// field sizes itself horizontally, at word boundaries within the box's width. The text is drawn
// as one quad a glyph from the glyph sheet (render/GlyphSheet.h), at the size it is shown on the
// window (its containers' scale included) and tinted with `color`; the glyphs are placed again
// when the content or that size changes.
class TextField : public DisplayObject {
public:
    TextField(double width, double height, const std::string& text = "", const std::string& fontName = "Verdana",
              double fontSize = 12, std::uint32_t color = 0, bool bold = false);

    const std::string& text() const { return mText; }
    void setText(const std::string& text);
    const std::string& fontName() const { return mFontName; }
    void setFontName(const std::string& name);
    double fontSize() const { return mFontSize; }
    void setFontSize(double size);
    // 0xRRGGBB; changing it does not rasterise again.
    std::uint32_t color() const { return mColor; }
    void setColor(std::uint32_t color) { mColor = color & 0xFFFFFF; }
    bool bold() const { return mBold; }
    void setBold(bool bold);
    bool underline() const { return mUnderline; }
    void setUnderline(bool underline);
    // "left", "center" (default), "right".
    const std::string& hAlign() const { return mHAlign; }
    void setHAlign(const std::string& align);
    // "top", "center" (default), "bottom".
    const std::string& vAlign() const { return mVAlign; }
    void setVAlign(const std::string& align);
    // "none" (default): the box stays and the text wraps within its width. "horizontal": no
    // wrapping, the width becomes the text's. "vertical": the width stays, the text wraps and
    // the height becomes the text's. "bothDirections": no wrapping, the box is the text's size.
    // An empty text sizes the box as one empty line: one line high, no width.
    const std::string& autoSize() const { return mAutoSize; }
    void setAutoSize(const std::string& autoSize);

    // A halo: the letters' outline, `width` stage units wide, drawn in `color` under them (and
    // under the letters of the haloed fields beside it in the same container), so that the text
    // reads over any picture. Width 0, the default, draws none. The layout, the box and the
    // letters stay exactly where they are without it.
    void setHalo(double width, std::uint32_t color);
    double haloWidth() const { return mHaloWidth; }
    std::uint32_t haloColor() const { return mHaloColor; }
    bool hasUnderlay() const override;

    // The box's size is the field's own: these change the box, not the scale.
    void setWidth(double width);
    void setHeight(double height);
    // The rectangle the text's lines take inside the field, in its own space.
    Rectangle textBounds() const;

    Rectangle boundsIn(const Matrix& toSpace) const override;

protected:
    void onDispose() override;
    void draw(QuadSink& sink, const Matrix& ownToStage, float alpha) const override;
    void drawUnderlay(QuadSink& sink, const Matrix& ownToStage, float alpha) const override;

private:
    struct Line {
        std::string text;
        double width;  // stage units
    };
    // A picture from the glyph sheet: its place in the field's space and its pixels in the sheet.
    struct GlyphQuad {
        Rectangle place;
        Rectangle region;
    };
    // Lays the text out again (and resizes an auto-sized box) after a change.
    void updateLayout();
    // Places the glyphs for a scale from the field's units to window pixels; `again` when the
    // sheet started over during the last try.
    void placeGlyphs(float scale, bool again = false) const;
    // Places them again when the scale the field is shown at or the glyph sheet has changed since.
    void placeGlyphsFor(const QuadSink& sink, const Matrix& ownToStage) const;
    // Quads from the glyph sheet at their places, snapped to the window's pixels.
    void addGlyphs(QuadSink& sink, const std::vector<GlyphQuad>& quads, const Matrix& ownToStage,
                   std::uint32_t color, float alpha) const;
    double alignX(double lineWidth) const;

    std::string mText, mFontName, mHAlign = "center", mVAlign = "center", mAutoSize = "none";
    double mFontSize;
    std::uint32_t mColor;
    bool mBold, mUnderline = false;
    double mBoxWidth, mBoxHeight;
    double mHaloWidth = 0;
    std::uint32_t mHaloColor = 0;

    // Layout at one pixel per stage unit.
    std::vector<Line> mLines;
    double mLineHeight = 0;

    // The glyphs at the last scale drawn, and their outlines for the halo.
    mutable std::vector<GlyphQuad> mGlyphs, mHaloGlyphs;
    mutable bool mGlyphsValid = false;
    mutable float mGlyphScale = 0;
    mutable unsigned mSheetGeneration = 0;
    // The corner of the lines' pixels, which is snapped to the window's.
    mutable Point mAnchor;
};
