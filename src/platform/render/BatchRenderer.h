#pragma once
#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/geom/Rectangle.h"
#include "platform/render/FrameSink.h"
#include "platform/render/ViewMapping.h"

class GpuTexture;
class TexturePool;

// Draws the display tree's quads into a window with one SDL renderer: consecutive quads of the
// same root texture go out in one SDL_RenderGeometry call. Stage units are mapped into the
// viewport (scaled by viewPort.width / stageWidth, offset by its corner); nothing is drawn
// outside the viewport, and the window around it keeps the background colour.
// Tints and alpha travel as vertex colours, premultiplied like the texture pixels.
class BatchRenderer : public FrameSink {
public:
    // Creates the renderer for window with the render hints already set by the caller.
    // Throws std::runtime_error when SDL can make no accelerated renderer.
    explicit BatchRenderer(SDL_Window* window);
    // Releases every GPU texture it made, then its texture pool and the SDL renderer.
    ~BatchRenderer() override;
    BatchRenderer(const BatchRenderer&) = delete;
    BatchRenderer& operator=(const BatchRenderer&) = delete;

    SDL_Renderer* sdlRenderer() const { return mRenderer; }
    // The largest side of a picture it draws (0: SDL does not tell); drawing a bigger one
    // throws std::runtime_error.
    int largestTexture() const override { return mLargestTexture; }

    void beginFrame(std::uint32_t background, const Rectangle& viewPort, double stageWidth, double stageHeight,
                    std::uint32_t stageColor) override;
    void addQuad(const Texture* texture, const QuadVertex (&corners)[4], std::uint32_t color,
                 float alpha) override;
    float pixelScale() const override { return static_cast<float>(mMapping.scaleX); }
    void snapToPixel(float& x, float& y) const override { mMapping.snapToPixel(x, y); }
    void endFrame() override;
    void present() override;

    // SDL_RenderGeometry calls since beginFrame.
    int drawCalls() const override { return mDrawCalls; }
    std::vector<std::uint8_t> readPixels(int& width, int& height) override;
    void setErrorChecking(bool on) override { mErrorChecking = on; }

private:
    const GpuTexture* gpuTextureFor(const Texture& root);
    void flush();

    SDL_Renderer* mRenderer = nullptr;
    std::shared_ptr<TexturePool> mPool;
    std::vector<std::weak_ptr<GpuTexture>> mGpuTextures;
    std::vector<SDL_Vertex> mVertices;
    std::vector<int> mIndices;
    SDL_Texture* mBatchTexture = nullptr;
    ViewMapping mMapping;
    int mDrawCalls = 0;
    int mLargestTexture = 0;
    bool mErrorChecking = false;
};
