#include "render/GpuTexture.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <stdexcept>

#include "textures/Texture.h"

GpuTexture::GpuTexture(SDL_Renderer* renderer, const Texture& root) : mRenderer(renderer) {
    const int w = root.pixelWidth(), h = root.pixelHeight();
    if (root.pixels().empty())
        throw std::logic_error("a texture whose pixels were let go after upload is drawn by another renderer");
    mTexture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!mTexture) {
        std::fprintf(stderr, "GpuTexture: cannot create a %dx%d texture: %s\n", w, h, SDL_GetError());
        return;
    }
    // The texture's own pixels are premultiplied already: they go up as they are.
    SDL_UpdateTexture(mTexture, nullptr, root.pixels().data(), w * 4);
    SDL_SetTextureBlendMode(mTexture, SDL_ComposeCustomBlendMode(
                                          SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                          SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                          SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD));
    SDL_SetTextureScaleMode(mTexture, SDL_ScaleModeLinear);
    root.uploaded();
}

GpuTexture::~GpuTexture() { release(); }

void GpuTexture::release() {
    if (mTexture)
        SDL_DestroyTexture(mTexture);
    mTexture = nullptr;
    mRenderer = nullptr;
}
