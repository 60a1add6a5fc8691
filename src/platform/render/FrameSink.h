#pragma once
#include <cstdint>
#include <vector>

#include "platform/geom/Rectangle.h"
#include "platform/render/QuadSink.h"

// What the engine draws a whole frame into: the window's renderer, or a stand-in that takes
// the same quads without drawing them.
class FrameSink : public QuadSink {
public:
    // Clears the window to background, fills the viewport with stageColor (both 0xRRGGBB) and
    // maps the stage into the viewport. Resets the draw-call count.
    virtual void beginFrame(std::uint32_t background, const Rectangle& viewPort, double stageWidth,
                            double stageHeight, std::uint32_t stageColor) = 0;
    // Sends the last batch.
    virtual void endFrame() = 0;
    virtual void present() = 0;
    // Batches sent since beginFrame (one draw call each).
    virtual int drawCalls() const = 0;
    // The window's pixels as drawn so far (RGBA8, row by row); empty when nothing is drawn.
    virtual std::vector<std::uint8_t> readPixels(int& width, int& height) = 0;
    // The largest side of a picture it takes; 0 when it sets no limit.
    virtual int largestTexture() const { return 0; }
    // When on, failed drawing calls are reported on stderr.
    virtual void setErrorChecking(bool on) { (void)on; }
};
