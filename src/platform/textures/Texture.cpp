#include "textures/Texture.h"

#include <stdexcept>

std::shared_ptr<Texture> Texture::fromPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    if (width < 0 || height < 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4)
        throw std::invalid_argument("Texture::fromPixels: pixel data does not match the size");
    auto t = std::make_shared<Texture>();
    t->mRegion = Rectangle(0, 0, width, height);
    t->mPixelWidth = width;
    t->mPixelHeight = height;
    t->mPixels = std::move(rgba);
    return t;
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
