/*
 * Recycles SDL textures by rounded size. take() rounds each side with poolSide, then reuses a free
 * texture of exactly that size or creates one. giveBack() files a texture under its real size for
 * the next take. mFreeBytes counts the free textures at four bytes per pixel and caps what the
 * pool holds.
 */
#include "platform/render/TexturePool.h"

#include <SDL2/SDL.h>

TexturePool::TexturePool(SDL_Renderer* renderer) : mRenderer(renderer) {}

TexturePool::~TexturePool() {
    for (auto& [size, textures] : mFree)
        for (SDL_Texture* texture : textures)
            SDL_DestroyTexture(texture);
}

int TexturePool::poolSide(int length) {
    if (length > kLargestSide)
        return length;
    // Sizes run 16, 24, 32, 48, 64, 96 and so on up to 1024; a length of 100 passes 96 and gets
    // 128, and a length of zero or less gets 16.
    for (int side = 16;; side *= 2) {
        if (length <= side)
            return side;
        if (length <= side + side / 2)
            return side + side / 2;
    }
}

SDL_Texture* TexturePool::take(int width, int height, int& textureWidth, int& textureHeight) {
    textureWidth = poolSide(width);
    textureHeight = poolSide(height);
    auto found = mFree.find({textureWidth, textureHeight});
    if (found != mFree.end() && !found->second.empty()) {
        SDL_Texture* texture = found->second.back();
        found->second.pop_back();
        mFreeBytes -= static_cast<std::size_t>(textureWidth) * textureHeight * 4;
        return texture;
    }
    return SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, textureWidth, textureHeight);
}

void TexturePool::giveBack(SDL_Texture* texture) {
    int width = 0, height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    const std::size_t bytes = static_cast<std::size_t>(width) * height * 4;
    // A free 1024 × 1024 texture takes 4 MiB, so at most four of them fit under the cap.
    if (width > kLargestSide || height > kLargestSide || mFreeBytes + bytes > kMaxFreeBytes) {
        SDL_DestroyTexture(texture);
        return;
    }
    mFree[{width, height}].push_back(texture);
    mFreeBytes += bytes;
}

std::size_t TexturePool::freeTextures() const {
    std::size_t count = 0;
    for (const auto& [size, textures] : mFree)
        count += textures.size();
    return count;
}
