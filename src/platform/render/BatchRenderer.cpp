#include "platform/render/BatchRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "platform/render/GpuTexture.h"
#include "platform/render/TexturePool.h"
#include "platform/textures/Texture.h"

namespace {

SDL_BlendMode premultipliedBlend() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

Uint8 channel(std::uint32_t rgb, int shift) { return static_cast<Uint8>((rgb >> shift) & 0xFF); }

}  // namespace

BatchRenderer::BatchRenderer(SDL_Window* window) {
    // SDL's software renderer has no premultiplied blending: the pages would not draw, so it
    // is no way out (a render driver hint can still hand it over: it is refused then too).
    mRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!mRenderer)
        throw std::runtime_error(std::string("no accelerated renderer (OpenGL is needed): ") + SDL_GetError());
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(mRenderer, &info);
    if (!(info.flags & SDL_RENDERER_ACCELERATED)) {
        SDL_DestroyRenderer(mRenderer);
        throw std::runtime_error(std::string("no accelerated renderer (OpenGL is needed): SDL gave its \"") + info.name +
                                 "\" renderer");
    }
    mLargestTexture = std::min(info.max_texture_width, info.max_texture_height);
    SDL_SetRenderDrawBlendMode(mRenderer, premultipliedBlend());
    mPool = std::make_shared<TexturePool>(mRenderer);
    mVertices.reserve(4096);
    mIndices.reserve(6144);
}

BatchRenderer::~BatchRenderer() {
    for (auto& weak : mGpuTextures)
        if (auto gpu = weak.lock())
            gpu->release();
    mPool.reset();
    SDL_DestroyRenderer(mRenderer);
}

void BatchRenderer::beginFrame(std::uint32_t background, const Rectangle& viewPort, double stageWidth,
                               double stageHeight, std::uint32_t stageColor) {
    mMapping = ViewMapping(viewPort, stageWidth, stageHeight);
    mDrawCalls = 0;
    mVertices.clear();
    mIndices.clear();
    mBatchTexture = nullptr;

    SDL_RenderSetClipRect(mRenderer, nullptr);
    SDL_SetRenderDrawColor(mRenderer, channel(background, 16), channel(background, 8), channel(background, 0), 255);
    SDL_RenderClear(mRenderer);

    // The clip rectangle takes whole pixels: the viewport's edges are rounded outwards.
    const int left = static_cast<int>(std::floor(viewPort.x));
    const int top = static_cast<int>(std::floor(viewPort.y));
    const int right = static_cast<int>(std::ceil(viewPort.x + viewPort.width));
    const int bottom = static_cast<int>(std::ceil(viewPort.y + viewPort.height));
    SDL_Rect clip{left, top, std::max(0, right - left), std::max(0, bottom - top)};
    SDL_RenderSetClipRect(mRenderer, &clip);
    SDL_SetRenderDrawColor(mRenderer, channel(stageColor, 16), channel(stageColor, 8), channel(stageColor, 0), 255);
    SDL_FRect area{static_cast<float>(viewPort.x), static_cast<float>(viewPort.y),
                   static_cast<float>(viewPort.width), static_cast<float>(viewPort.height)};
    SDL_RenderFillRectF(mRenderer, &area);
}

const GpuTexture* BatchRenderer::gpuTextureFor(const Texture& root) {
    if (!root.gpu || !root.gpu->belongsTo(mRenderer)) {
        // Such a picture would silently not draw.
        if (mLargestTexture > 0 && std::max(root.pixelWidth(), root.pixelHeight()) > mLargestTexture)
            throw std::runtime_error("a picture of " + std::to_string(root.pixelWidth()) + " x " +
                                     std::to_string(root.pixelHeight()) + " pixels, larger than this GPU's largest texture (" +
                                     std::to_string(mLargestTexture) + " on a side)");
        root.gpu = std::make_shared<GpuTexture>(mRenderer, mPool, root);
        std::erase_if(mGpuTextures, [](const std::weak_ptr<GpuTexture>& w) { return w.expired(); });
        mGpuTextures.push_back(root.gpu);
    }
    return root.gpu.get();
}

void BatchRenderer::addQuad(const Texture* texture, const QuadVertex (&corners)[4], std::uint32_t color,
                            float alpha) {
    if (alpha <= 0.0f)
        return;
    SDL_Texture* sdlTexture = nullptr;
    float uScale = 1.0f, vScale = 1.0f;
    if (texture) {
        const Texture& root = texture->root();
        if (!root.hasPicture())
            return;  // a texture without pixels (sizes only) draws as nothing
        const GpuTexture* gpu = gpuTextureFor(root);
        sdlTexture = gpu->sdlTexture();
        if (!sdlTexture)
            return;
        uScale = gpu->uScale();
        vScale = gpu->vScale();
    }
    if (sdlTexture != mBatchTexture) {
        flush();
        mBatchTexture = sdlTexture;
    }

    const float a = std::min(alpha, 1.0f);
    const SDL_Color c{static_cast<Uint8>(channel(color, 16) * a + 0.5f), static_cast<Uint8>(channel(color, 8) * a + 0.5f),
                      static_cast<Uint8>(channel(color, 0) * a + 0.5f), static_cast<Uint8>(255.0f * a + 0.5f)};
    const int base = static_cast<int>(mVertices.size());
    for (const QuadVertex& v : corners)
        mVertices.push_back(SDL_Vertex{{mMapping.windowX(v.x), mMapping.windowY(v.y)}, c, {v.u * uScale, v.v * vScale}});
    const int quad[6] = {base, base + 1, base + 2, base + 1, base + 3, base + 2};
    mIndices.insert(mIndices.end(), quad, quad + 6);
}

void BatchRenderer::flush() {
    if (mIndices.empty())
        return;
    const int result = SDL_RenderGeometry(mRenderer, mBatchTexture, mVertices.data(), static_cast<int>(mVertices.size()),
                                          mIndices.data(), static_cast<int>(mIndices.size()));
    if (result != 0 && mErrorChecking)
        std::fprintf(stderr, "BatchRenderer: SDL_RenderGeometry failed: %s\n", SDL_GetError());
    ++mDrawCalls;
    mVertices.clear();
    mIndices.clear();
}

void BatchRenderer::endFrame() {
    flush();
    mBatchTexture = nullptr;
}

void BatchRenderer::present() {
    SDL_RenderSetClipRect(mRenderer, nullptr);
    SDL_RenderPresent(mRenderer);
}

std::vector<std::uint8_t> BatchRenderer::readPixels(int& width, int& height) {
    SDL_RenderSetClipRect(mRenderer, nullptr);
    width = height = 0;
    SDL_GetRendererOutputSize(mRenderer, &width, &height);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    if (SDL_RenderReadPixels(mRenderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), width * 4) != 0) {
        if (mErrorChecking)
            std::fprintf(stderr, "BatchRenderer: SDL_RenderReadPixels failed: %s\n", SDL_GetError());
        width = height = 0;
        pixels.clear();
    }
    return pixels;
}
