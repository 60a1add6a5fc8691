#include "platform/display/TextField.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>

#include "platform/render/Font.h"
#include "platform/render/QuadSink.h"
#include "platform/render/TextLayout.h"
#include "platform/textures/Texture.h"

namespace {

int pointSize(double fontSize) { return std::max(1, static_cast<int>(std::lround(fontSize))); }

int roundToInt(double v) { return static_cast<int>(std::floor(v + 0.5)); }

// The picture is white; the field's colour tints it when drawn.
void blendOver(std::vector<std::uint8_t>& dst, int dstWidth, const SDL_Surface* line, int left, int top) {
    for (int y = 0; y < line->h; ++y) {
        const auto* src = static_cast<const std::uint8_t*>(line->pixels) + y * line->pitch;
        std::uint8_t* row = dst.data() + (static_cast<std::size_t>(top + y) * dstWidth + left) * 4;
        for (int x = 0; x < line->w; ++x) {
            const unsigned a = src[x * 4 + 3];
            std::uint8_t& out = row[x * 4 + 3];
            out = static_cast<std::uint8_t>(a + (out * (255 - a) + 127) / 255);
        }
    }
}

// A line's surface, placed in the field's picture in window pixels.
struct Placed {
    SDL_Surface* surface;
    int left, top;
    std::size_t line;
};

// A line in white, with the font's current outline; null when it has nothing to show.
SDL_Surface* renderLine(TTF_Font* font, const std::string& text) {
    if (text.empty())
        return nullptr;
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered)
        return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    return rgba;
}

// The lines laid over one another in one white picture; frees their surfaces. `pixels` gets the
// rectangle it covers. Null when nothing is inked.
std::shared_ptr<Texture> combine(const std::vector<Placed>& placed, Rectangle& pixels) {
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    for (const Placed& p : placed) {
        minX = std::min(minX, p.left);
        minY = std::min(minY, p.top);
        maxX = std::max(maxX, p.left + p.surface->w);
        maxY = std::max(maxY, p.top + p.surface->h);
    }
    std::shared_ptr<Texture> picture;
    if (!placed.empty() && maxX > minX && maxY > minY) {
        const int width = maxX - minX, height = maxY - minY;
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 255);
        for (std::size_t i = 3; i < rgba.size(); i += 4)
            rgba[i] = 0;
        for (const Placed& p : placed)
            blendOver(rgba, width, p.surface, p.left - minX, p.top - minY);
        picture = Texture::fromPixels(width, height, std::move(rgba));
        pixels = Rectangle(minX, minY, width, height);
    }
    for (const Placed& p : placed)
        SDL_FreeSurface(p.surface);
    return picture;
}

}  // namespace

TextField::TextField(double width, double height, const std::string& text, const std::string& fontName, double fontSize,
                     std::uint32_t color, bool bold)
    : mText(text), mFontName(fontName), mFontSize(fontSize), mColor(color & 0xFFFFFF), mBold(bold), mBoxWidth(width),
      mBoxHeight(height) {
    updateLayout();
}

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

void TextField::setHalo(double width, std::uint32_t color) {
    mHaloColor = color & 0xFFFFFF;
    if (width == mHaloWidth)
        return;
    mHaloWidth = std::max(0.0, width);
    mPictureValid = false;
}

bool TextField::hasUnderlay() const { return mHaloWidth > 0 && !mLines.empty() && !isDisposed(); }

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
    mPicture.reset();
    mHalo.reset();
    mPictureValid = false;

    const bool fitsWidth = mAutoSize == "horizontal" || mAutoSize == "bothDirections";
    const bool fitsHeight = mAutoSize == "vertical" || mAutoSize == "bothDirections";
    double textWidth = 0;
    if (auto font = Font::get(mFontName, pointSize(mFontSize))) {
        TTF_SetFontStyle(font.get(), (mBold ? TTF_STYLE_BOLD : 0) | (mUnderline ? TTF_STYLE_UNDERLINE : 0));
        for (auto& line : TextLayout::wrap(font.get(), mText, fitsWidth ? 0.0 : mBoxWidth)) {
            textWidth = std::max(textWidth, static_cast<double>(line.width));
            mLines.push_back({std::move(line.text), static_cast<double>(line.width)});
        }
        mLineHeight = TTF_FontLineSkip(font.get());
    }
    if (fitsWidth)
        mBoxWidth = textWidth;
    // Empty, the field still holds one (empty) line, as any text box does.
    if (fitsHeight)
        mBoxHeight = std::max<std::size_t>(mLines.size(), 1) * mLineHeight;
}

double TextField::alignX(double lineWidth) const {
    if (mHAlign == "left")
        return 0;
    if (mHAlign == "right")
        return mBoxWidth - lineWidth;
    return (mBoxWidth - lineWidth) * 0.5;
}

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

void TextField::onDispose() {
    mPicture.reset();
    mHalo.reset();
    mPictureValid = false;
    DisplayObject::onDispose();
}

void TextField::rasterise(float scale) const {
    mPicture.reset();
    mHalo.reset();
    mPictureValid = true;
    mPictureScale = scale;
    auto font = Font::get(mFontName, pointSize(mFontSize), std::max(1, roundToInt(72.0 * scale)));
    if (!font)
        return;
    TTF_SetFontStyle(font.get(), (mBold ? TTF_STYLE_BOLD : 0) | (mUnderline ? TTF_STYLE_UNDERLINE : 0));

    // Each line is rendered at the shown size and placed on whole pixels; its horizontal place
    // is worked out from its width at that size, so a centred line is centred to the pixel.
    std::vector<Placed> placed;
    const double top = textBounds().y;
    for (std::size_t i = 0; i < mLines.size(); ++i) {
        SDL_Surface* rgba = renderLine(font.get(), mLines[i].text);
        if (!rgba)
            continue;
        const int left = roundToInt(alignX(rgba->w / scale) * scale);
        const int lineTop = roundToInt((top + i * mLineHeight) * scale);
        placed.push_back({rgba, left, lineTop, i});
    }
    Rectangle pixels;
    mPicture = combine(placed, pixels);
    mPictureRect = Rectangle(pixels.x / scale, pixels.y / scale, pixels.width / scale, pixels.height / scale);

    if (mHaloWidth > 0 && mPicture) {
        // The outline of a line is its picture grown by the outline's width on every side.
        const int outline = std::max(1, roundToInt(mHaloWidth * scale));
        std::vector<Placed> halo;
        TTF_SetFontOutline(font.get(), outline);
        for (const Placed& p : placed)
            if (SDL_Surface* rgba = renderLine(font.get(), mLines[p.line].text))
                halo.push_back({rgba, p.left - outline, p.top - outline, p.line});
        // The font is shared with every field of its size: leave it as it was found.
        TTF_SetFontOutline(font.get(), 0);
        mHalo = combine(halo, pixels);
        mHaloRect = Rectangle(pixels.x / scale, pixels.y / scale, pixels.width / scale, pixels.height / scale);
    }
}

void TextField::rasteriseFor(const QuadSink& sink) const {
    const float scale = std::clamp(sink.pixelScale(), 0.05f, 4.0f);
    if (!mPictureValid || scale != mPictureScale)
        rasterise(scale);
}

void TextField::addPicture(QuadSink& sink, const Texture* picture, const Rectangle& r, const Matrix& ownToStage,
                           std::uint32_t color, float alpha) const {
    const Point corners[4] = {ownToStage.transformPoint(Point(r.x, r.y)),
                              ownToStage.transformPoint(Point(r.x + r.width, r.y)),
                              ownToStage.transformPoint(Point(r.x, r.y + r.height)),
                              ownToStage.transformPoint(Point(r.x + r.width, r.y + r.height))};
    float dx = 0, dy = 0;
    // Unrotated and unscaled, the picture's pixels can match the window's exactly. The letters'
    // corner decides the shift, so that the halo moves with them to the same pixels.
    const bool pixelAligned = std::abs(ownToStage.a - 1) < 1e-9 && std::abs(ownToStage.d - 1) < 1e-9 &&
                              std::abs(ownToStage.b) < 1e-9 && std::abs(ownToStage.c) < 1e-9;
    if (pixelAligned) {
        const Point letters = ownToStage.transformPoint(Point(mPictureRect.x, mPictureRect.y));
        float sx = static_cast<float>(letters.x), sy = static_cast<float>(letters.y);
        sink.snapToPixel(sx, sy);
        dx = sx - static_cast<float>(letters.x);
        dy = sy - static_cast<float>(letters.y);
    }
    const float uv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    QuadVertex quad[4];
    for (int i = 0; i < 4; ++i)
        quad[i] = QuadVertex{static_cast<float>(corners[i].x) + dx, static_cast<float>(corners[i].y) + dy, uv[i][0], uv[i][1]};
    try {
        sink.addQuad(picture, quad, color, alpha);
    } catch (const std::runtime_error& error) {
        // A text too long for the GPU: say which, rather than leave it out.
        // Cut on a character's first byte, so the message stays valid UTF-8.
        std::size_t cut = std::min<std::size_t>(40, mText.size());
        while (cut > 0 && cut < mText.size() && (static_cast<unsigned char>(mText[cut]) & 0xC0) == 0x80) --cut;
        const std::string start = mText.substr(0, cut);
        throw std::runtime_error("the text \"" + start + (start.size() < mText.size() ? "…" : "") + "\": " + error.what());
    }
}

void TextField::draw(QuadSink& sink, const Matrix& ownToStage, float alpha) const {
    if (mLines.empty() || isDisposed())
        return;
    rasteriseFor(sink);
    if (mPicture)
        addPicture(sink, mPicture.get(), mPictureRect, ownToStage, mColor, alpha);
}

void TextField::drawUnderlay(QuadSink& sink, const Matrix& ownToStage, float alpha) const {
    if (!hasUnderlay())
        return;
    rasteriseFor(sink);
    if (mHalo)
        addPicture(sink, mHalo.get(), mHaloRect, ownToStage, mHaloColor, alpha);
}
