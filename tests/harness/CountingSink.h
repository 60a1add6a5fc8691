#pragma once
#include <cstdint>
#include <vector>

#include "platform/render/BatchOrder.h"
#include "platform/render/FrameSink.h"
#include "platform/render/ViewMapping.h"

class Texture;

// Takes a frame as the window's renderer would, batches included, and draws nothing: the tree
// is walked, text is laid out at the size it would be shown, and quads and batches are counted
// (the batches as if nothing were opaque: it does not look at pixels).
// For tests that read no pixels, so that they spend no time in a software rasteriser.
class CountingSink : public FrameSink {
public:
    void beginFrame(std::uint32_t background, const Rectangle& viewPort, double stageWidth, double stageHeight,
                    std::uint32_t stageColor) override;
    void addQuad(const Texture* texture, const QuadVertex (&corners)[4], std::uint32_t color, float alpha) override;
    float pixelScale() const override { return static_cast<float>(mMapping.scaleX); }
    void snapToPixel(float& x, float& y) const override { mMapping.snapToPixel(x, y); }
    void endFrame() override;
    void present() override {}
    // The stage's batches, once its quads are ended.
    int drawCalls() const override { return mStageEnded ? mStageBatches : static_cast<int>(mOrder.batchCount()); }
    std::vector<std::uint8_t> readPixels(int& width, int& height) override;

    // Quads that would be drawn since beginFrame (transparent ones and pictureless textures
    // are skipped, as the renderer skips them).
    int quads() const { return mQuads; }

private:
    ViewMapping mMapping;
    BatchOrder mOrder;
    int mQuads = 0;
    int mStageBatches = 0;
    bool mStageEnded = false;
};
