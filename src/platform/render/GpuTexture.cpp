#include "render/GpuTexture.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <vector>

#include "textures/Texture.h"

GpuTexture::GpuTexture(SDL_Renderer* renderer, const Texture& root) : mRenderer(renderer) {
    const int w = root.pixelWidth(), h = root.pixelHeight();
    const std::vector<std::uint8_t>& src = root.pixels();
    std::vector<std::uint8_t> premultiplied(src.size());
    for (std::size_t i = 0; i + 3 < src.size(); i += 4) {
        const unsigned a = src[i + 3];
        premultiplied[i] = static_cast<std::uint8_t>((src[i] * a + 127) / 255);
        premultiplied[i + 1] = static_cast<std::uint8_t>((src[i + 1] * a + 127) / 255);
        premultiplied[i + 2] = static_cast<std::uint8_t>((src[i + 2] * a + 127) / 255);
        premultiplied[i + 3] = static_cast<std::uint8_t>(a);
    }
    mTexture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!mTexture) {
        std::fprintf(stderr, "GpuTexture: cannot create a %dx%d texture: %s\n", w, h, SDL_GetError());
        return;
    }
    SDL_UpdateTexture(mTexture, nullptr, premultiplied.data(), w * 4);
    SDL_SetTextureBlendMode(mTexture, SDL_ComposeCustomBlendMode(
                                          SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                          SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                          SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD));
    SDL_SetTextureScaleMode(mTexture, SDL_ScaleModeLinear);
}

GpuTexture::~GpuTexture() { release(); }

void GpuTexture::release() {
    if (mTexture)
        SDL_DestroyTexture(mTexture);
    mTexture = nullptr;
    mRenderer = nullptr;
}
