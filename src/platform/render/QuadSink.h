#pragma once
#include <cstdint>

class Texture;

// One corner of a quad: position in stage units, texture coordinates in [0, 1] of the
// root texture.
struct QuadVertex {
    float x, y, u, v;
};

// Where the display tree sends what it draws, in painter's order. The renderer batches
// consecutive quads of the same root texture.
class QuadSink {
public:
    virtual ~QuadSink() = default;
    // Corners in the order top-left, top-right, bottom-left, bottom-right. texture is the
    // picture shown (a root texture or a region of one), null for a plain colour quad; the
    // corners' texture coordinates lie within its rectangle. color is 0xRRGGBB (the tint),
    // alpha the accumulated alpha.
    virtual void addQuad(const Texture* texture, const QuadVertex (&corners)[4], std::uint32_t color,
                         float alpha) = 0;

    // Window pixels per stage unit, so that content made on the fly (text) can be rasterised
    // at the size it is shown. 1 for sinks that do not draw to a window.
    virtual float pixelScale() const { return 1.0f; }
    // Moves a stage point onto the nearest window pixel corner, so that a picture drawn at
    // pixelScale lands on whole pixels and stays sharp. No change for sinks without a window.
    virtual void snapToPixel(float& x, float& y) const {
        (void)x;
        (void)y;
    }
};
