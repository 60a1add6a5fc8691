/*
 * Copies a root texture's premultiplied RGBA pixels into a texture taken from the renderer's pool,
 * keeps that copy in step with later changes, and hands it back to the pool on release. The
 * constructor fills the pooled texture's top-left corner with the picture and clears the strip
 * just outside it. It then sets premultiplied blending and linear filtering. refresh uploads only
 * the area the root reports as changed.
 */
#include "platform/render/GpuTexture.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "platform/render/TexturePool.h"
#include "platform/textures/Texture.h"

GpuTexture::GpuTexture(SDL_Renderer* renderer, const std::shared_ptr<TexturePool>& pool, const Texture& root)
    : mRenderer(renderer), mPool(pool) {
    const int w = root.pixelWidth(), h = root.pixelHeight();
    if (root.pixels().empty())
        throw std::logic_error("a texture whose pixels were let go after upload is drawn by another renderer");
    int textureWidth = 0, textureHeight = 0;
    mTexture = pool->take(w, h, textureWidth, textureHeight);
    if (!mTexture) {
        std::fprintf(stderr, "GpuTexture: cannot create a %dx%d texture: %s\n", w, h, SDL_GetError());
        return;
    }
    // The picture may be smaller than the pooled texture. For example, a 100-pixel-wide picture in
    // a 128-wide texture gives 0.78125, so the root's u of 1 lands on the picture's right edge.
    mUScale = static_cast<float>(w) / static_cast<float>(textureWidth);
    mVScale = static_cast<float>(h) / static_cast<float>(textureHeight);
    // The texture's own pixels are premultiplied already: they go up as they are.
    const SDL_Rect picture{0, 0, w, h};
    SDL_UpdateTexture(mTexture, &picture, root.pixels().data(), w * 4);
    // A pooled texture keeps its last user's pixels around the picture: the column and the row
    // just outside it are cleared, since linear filtering reads them at the picture's edges.
    const std::vector<std::uint8_t> clear(static_cast<std::size_t>(std::max(w, h) + 1) * 4, 0);
    // The clear buffer holds max(w, h) + 1 pixels, enough for either strip. The column also
    // reaches the pixel diagonally below the picture's corner.
    if (w < textureWidth) {
        const SDL_Rect column{w, 0, 1, std::min(h + 1, textureHeight)};
        SDL_UpdateTexture(mTexture, &column, clear.data(), 4);
    }
    if (h < textureHeight) {
        const SDL_Rect row{0, h, std::min(w + 1, textureWidth), 1};
        SDL_UpdateTexture(mTexture, &row, clear.data(), static_cast<int>(clear.size()));
    }
    // The source factor is ONE because colours are already premultiplied; the destination keeps 1
    // - alpha of itself, for colour and alpha alike.
    SDL_SetTextureBlendMode(mTexture, SDL_ComposeCustomBlendMode(
                                          SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                          SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                          SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD));
    SDL_SetTextureScaleMode(mTexture, SDL_ScaleModeLinear);
    root.uploaded();
}

GpuTexture::~GpuTexture() { release(); }

void GpuTexture::refresh(const Texture& root) {
    const Rectangle& changed = root.changedArea();
    // When creation failed, mTexture is null and nothing is uploaded.
    if (!mTexture || changed.isEmpty())
        return;
    const SDL_Rect part{static_cast<int>(changed.x), static_cast<int>(changed.y), static_cast<int>(changed.width),
                        static_cast<int>(changed.height)};
    // This is the byte offset of the changed area's corner in the root's row-by-row buffer: (2 *
    // 1024 + 10) * 4 = 8232 for (10, 2) in a 1024-wide root. A pitch of the root's full row steps
    // down whole rows.
    const std::size_t start = (static_cast<std::size_t>(part.y) * root.pixelWidth() + part.x) * 4;
    SDL_UpdateTexture(mTexture, &part, root.pixels().data() + start, root.pixelWidth() * 4);
    root.uploaded();
}

void GpuTexture::release() {
    // If the pool is gone, the texture is not handed back. Both pointers are cleared either way,
    // so a second release does nothing.
    if (mTexture)
        if (std::shared_ptr<TexturePool> pool = mPool.lock())
            pool->giveBack(mTexture);
    mTexture = nullptr;
    mRenderer = nullptr;
}
