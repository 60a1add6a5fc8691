#include "platform/textures/Texture.h"

#include <stdexcept>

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
    t->mRoot = parent->mRoot ? parent->mRoot : parent;
    const Rectangle& base = parent->mRegion;
    t->mRegion = Rectangle(base.x + region.x, base.y + region.y, region.width, region.height);
    return t;
}

void Texture::uploaded() const {
    if (mAfterUpload != AfterUpload::ReleasePixels || mPixels.empty()) return;
    std::vector<std::uint8_t>().swap(mPixels);
    mReleased = true;
}
