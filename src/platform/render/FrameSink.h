#pragma once
#include <cstdint>
#include <vector>

#include "platform/geom/Rectangle.h"
#include "platform/render/QuadSink.h"

// What the engine draws a whole frame into: the window's renderer, or a stand-in that takes
// the same quads without drawing them.
class FrameSink : public QuadSink {
public:
    // Starts a frame: the window cleared to background, the viewport filled with stageColor
    // (both 0xRRGGBB), the stage mapped into the viewport.
    virtual void beginFrame(std::uint32_t background, const Rectangle& viewPort, double stageWidth,
                            double stageHeight, std::uint32_t stageColor) = 0;
    // Ends the stage's quads; quads after it (an overlay) are drawn over them.
    virtual void endFrame() = 0;
    // Shows the frame. A sink may leave out a frame the same as the one the window shows.
    virtual void present() = 0;
    // Draw calls the stage's quads took in the last frame drawn.
    virtual int drawCalls() const = 0;
    // The window's pixels with the frame drawn (RGBA8, row by row); empty when nothing is drawn.
    virtual std::vector<std::uint8_t> readPixels(int& width, int& height) = 0;
    // The largest side of a picture it takes; 0 when it sets no limit.
    virtual int largestTexture() const { return 0; }
    // When on, failed drawing calls are reported on stderr.
    virtual void setErrorChecking(bool on) { (void)on; }
};
