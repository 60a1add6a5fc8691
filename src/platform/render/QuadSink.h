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
    // Corners in the order top-left, top-right, bottom-left, bottom-right. texture is null
    // for a plain colour quad. color is 0xRRGGBB (the tint), alpha the accumulated alpha.
    virtual void addQuad(const Texture* texture, const QuadVertex (&corners)[4], std::uint32_t color,
                         float alpha) = 0;
};
