#pragma once
#include <SDL2/SDL.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/geom/Rectangle.h"
#include "platform/render/BatchOrder.h"
#include "platform/render/FramePlanner.h"
#include "platform/render/FrameSink.h"
#include "platform/render/ViewMapping.h"

class GpuTexture;
class TexturePool;

// Draws the display tree's quads into a window with one SDL renderer: quads of the same root
// texture go out in one SDL_RenderGeometry call, in the order BatchOrder allows. Stage units are
// mapped into the viewport (scaled by viewPort.width / stageWidth, offset by its corner); nothing
// is drawn outside the viewport, and the window around it keeps the background colour.
// Tints and alpha travel as vertex colours, premultiplied like the texture pixels.
// A frame is drawn only when it is presented or read, as its FramePlanner says: not at all when
// it is the one the window shows, without the quads hidden under opaque ones, with its still
// start copied from a cache, and with opaque pictures unblended. Each way gives the same pixels.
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

    int drawCalls() const override { return mDrawCalls; }
    std::vector<std::uint8_t> readPixels(int& width, int& height) override;
    void setErrorChecking(bool on) override { mErrorChecking = on; }

    // Frames presented so far.
    int presentedFrames() const { return mPresented; }
    // Window pixels read into the cache so far.
    std::int64_t cachePixelsRead() const { return mCachePixelsRead; }

private:
    // Marks the window's picture lost on the events that say so; SDL may call it from any thread.
    static int watchEvents(void* renderer, SDL_Event* event);
    const GpuTexture* gpuTextureFor(const Texture& root);
    void drawFrame();
    // Clears to the background and fills the viewport with the stage colour, in the current target.
    void drawGround(const FramePlanner::Setting& setting);
    void drawQuads(std::size_t from, std::size_t to, const std::vector<bool>& drawn);
    void flush(SDL_Texture* texture, bool opaque);
    // Reads a part of what the window holds so far into the cache.
    void keepCache(const SDL_Rect& part);

    SDL_Renderer* mRenderer = nullptr;
    Uint32 mWindowId = 0;
    std::atomic<bool> mWindowLost{false};
    std::shared_ptr<TexturePool> mPool;
    std::vector<std::weak_ptr<GpuTexture>> mGpuTextures;
    FramePlanner mPlanner;
    BatchOrder mOrder;
    std::vector<std::size_t> mOrdered;  // the quads given to mOrder, by the number it gives them
    SDL_Texture* mCache = nullptr;  // the whole window with the frame's still start drawn
    int mCacheWidth = 0, mCacheHeight = 0;
    std::vector<SDL_Vertex> mVertices;
    std::vector<int> mIndices;
    ViewMapping mMapping;
    bool mFrameDrawn = false;  // the frame begun last is in the window's back buffer
    int mDrawCalls = 0;
    int mPresented = 0;
    std::int64_t mCachePixelsRead = 0;
    int mLargestTexture = 0;
    bool mErrorChecking = false;
};
