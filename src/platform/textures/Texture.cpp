/*
 * Builds root textures that own premultiplied RGBA8 pixels, and region textures that point
 * straight at a root. When a texture is made, it works out once whether its pixels, and the
 * one-pixel ring around them, are opaque. A root may let its pixels go after upload. A root that
 * keeps them can take partial rewrites, whose changed rectangle accumulates until uploaded()
 * clears it.
 */
#include "platform/textures/Texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>

namespace {

// Whether the pixels of [left, right) x [top, bottom) are all opaque.
bool opaque(const std::vector<std::uint8_t>& pixels, int width, int left, int top, int right, int bottom) {
    // Reads only the alpha byte of each four-byte pixel; an empty rectangle counts as opaque.
    for (int y = top; y < bottom; ++y) {
        const std::uint8_t* row = pixels.data() + (static_cast<std::size_t>(y) * width) * 4;
        for (int x = left; x < right; ++x)
            if (row[x * 4 + 3] != 255)
                return false;
    }
    return true;
}

}  // namespace

std::uint64_t Texture::nextSerial() {
    // Atomic and pre-incremented, so serials start at 1 and stay unique across threads; 0 stays
    // free for WindowQuad's plain colour.
    static std::atomic<std::uint64_t> serial{0};
    return ++serial;
}

void Texture::findOpacity() {
    const Texture& base = root();
    const std::vector<std::uint8_t>& pixels = base.mPixels;
    const int width = base.mPixelWidth, height = base.mPixelHeight;
    // Without pixels (made empty, or let go) the defaults stand: nothing is known opaque.
    if (pixels.empty())
        return;
    // Rounded outward so that partly covered pixels count: x 2.5 with width 3 gives columns 2 to
    // 5.
    const int left = std::clamp(static_cast<int>(std::floor(mRegion.x)), 0, width);
    const int top = std::clamp(static_cast<int>(std::floor(mRegion.y)), 0, height);
    const int right = std::clamp(static_cast<int>(std::ceil(mRegion.right())), 0, width);
    const int bottom = std::clamp(static_cast<int>(std::ceil(mRegion.bottom())), 0, height);
    mOpacity.inside = right > left && bottom > top && opaque(pixels, width, left, top, right, bottom);
    if (!mOpacity.inside)
        return;
    // The lines just outside reach one pixel past the corners: filtering reads those too.
    const int above = std::max(top - 1, 0), below = std::min(bottom + 1, height);
    const int before = std::max(left - 1, 0), after = std::min(right + 1, width);
    auto beyond = [&](bool atEdge, int l, int t, int r, int b) {
        // atEdge is tested first, so a strip outside the picture is never read.
        return atEdge ? Beyond::PictureEdge : opaque(pixels, width, l, t, r, b) ? Beyond::Opaque : Beyond::NotOpaque;
    };
    mOpacity.left = beyond(left == 0, left - 1, above, left, below);
    mOpacity.right = beyond(right == width, right, above, right + 1, below);
    mOpacity.top = beyond(top == 0, before, top - 1, after, top);
    mOpacity.bottom = beyond(bottom == height, before, bottom, after, bottom + 1);
}

std::shared_ptr<Texture> Texture::fromBitmapData(BitmapData image, AfterUpload after) {
    if (image.width < 0 || image.height < 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4)
        throw std::invalid_argument("Texture::fromBitmapData: pixel data does not match the size");
    image.premultiply();
    auto t = std::make_shared<Texture>();
    t->mRegion = Rectangle(0, 0, image.width, image.height);
    t->mPixelWidth = image.width;
    t->mPixelHeight = image.height;
    t->mAfterUpload = after;
    t->mPixels = std::move(image.pixels);
    t->findOpacity();
    return t;
}

std::shared_ptr<Texture> Texture::fromPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    return fromBitmapData({width, height, std::move(rgba), false});
}

std::shared_ptr<Texture> Texture::empty(int width, int height) {
    auto t = std::make_shared<Texture>();
    t->mRegion = Rectangle(0, 0, width, height);
    t->mPixelWidth = width;
    t->mPixelHeight = height;
    return t;
}

std::shared_ptr<Texture> Texture::fromTexture(const std::shared_ptr<Texture>& parent, const Rectangle& region) {
    auto t = std::make_shared<Texture>();
    // A region always points at the root, never at another region, so root() is one hop and region
    // coordinates are root pixels.
    t->mRoot = parent->mRoot ? parent->mRoot : parent;
    const Rectangle& base = parent->mRegion;
    // Offsets add up: a parent at (100, 50) and a region at (10, 5) give (110, 55) in the root.
    t->mRegion = Rectangle(base.x + region.x, base.y + region.y, region.width, region.height);
    t->findOpacity();
    return t;
}

void Texture::uploaded() const {
    mChanged = Rectangle();
    if (mAfterUpload != AfterUpload::ReleasePixels || mPixels.empty()) return;
    // Swapping with an empty vector frees the storage, which clear() would keep; mReleased keeps
    // hasPicture() true.
    std::vector<std::uint8_t>().swap(mPixels);
    mReleased = true;
}

void Texture::updatePixels(const Rectangle& area, const std::vector<std::uint8_t>& source) {
    if (mRoot || mAfterUpload != AfterUpload::KeepPixels || source.size() != mPixels.size())
        throw std::logic_error("Texture::updatePixels: not a root texture keeping pixels of that size");
    const double left0 = std::clamp(std::floor(area.left()), 0.0, static_cast<double>(mPixelWidth));
    const double top0 = std::clamp(std::floor(area.top()), 0.0, static_cast<double>(mPixelHeight));
    // The area is rounded out to whole pixels and clamped: (1.5, 2, 3, 1.2) becomes columns 1 to 4
    // and rows 2 to 3.
    const Rectangle part(left0, top0, std::clamp(std::ceil(area.right()), left0, static_cast<double>(mPixelWidth)) - left0,
                         std::clamp(std::ceil(area.bottom()), top0, static_cast<double>(mPixelHeight)) - top0);
    if (part.isEmpty()) return;
    const auto left = static_cast<std::size_t>(part.x), width = static_cast<std::size_t>(part.width);
    for (auto y = static_cast<std::size_t>(part.y); y < static_cast<std::size_t>(part.y + part.height); ++y) {
        // Source and pixels share the root's size, so one offset serves both.
        const std::size_t start = (y * static_cast<std::size_t>(mPixelWidth) + left) * 4;
        std::copy_n(source.begin() + static_cast<std::ptrdiff_t>(start), width * 4,
                    mPixels.begin() + static_cast<std::ptrdiff_t>(start));
    }
    mChanged = mChanged.isEmpty() ? part : mChanged.unionWith(part);
    // Opacity found earlier may no longer hold, so the root drops back to nothing known opaque.
    mOpacity = Opacity();
}
