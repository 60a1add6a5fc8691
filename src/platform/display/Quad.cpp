/*
 * Keeps a box of one colour whose top-left corner is its own origin. Bounds, corners and drawing
 * all map the same rectangle through the given matrix. Colours are masked to their low 24 bits.
 */
#include "platform/display/Quad.h"

#include "platform/render/QuadSink.h"

Quad::Quad(double width, double height, std::uint32_t color)
    : mLocalWidth(width), mLocalHeight(height), mColor(color & 0xFFFFFF) {}

Rectangle Quad::boundsIn(const Matrix& toSpace) const {
    return toSpace.transformBounds(Rectangle(0, 0, mLocalWidth, mLocalHeight));
}

// Maps (0,0), (w,0), (0,h) and (w,h) through the affine matrix. For example, with a = 2, tx = 10
// and w = 5, the top-right x is 2·5 + 10 = 20.
void Quad::corners(const Matrix& m, float (&xy)[8]) const {
    double w = mLocalWidth, h = mLocalHeight;
    xy[0] = static_cast<float>(m.tx);
    xy[1] = static_cast<float>(m.ty);
    xy[2] = static_cast<float>(m.a * w + m.tx);
    xy[3] = static_cast<float>(m.b * w + m.ty);
    xy[4] = static_cast<float>(m.c * h + m.tx);
    xy[5] = static_cast<float>(m.d * h + m.ty);
    xy[6] = static_cast<float>(m.a * w + m.c * h + m.tx);
    xy[7] = static_cast<float>(m.b * w + m.d * h + m.ty);
}

void Quad::draw(QuadSink& sink, const Matrix& ownToStage, float alpha) const {
    float xy[8];
    corners(ownToStage, xy);
    const QuadVertex v[4] = {{xy[0], xy[1], 0, 0}, {xy[2], xy[3], 0, 0}, {xy[4], xy[5], 0, 0}, {xy[6], xy[7], 0, 0}};
    // The sink gets no texture and zero texture coordinates, so only the colour and alpha describe
    // the quad.
    sink.addQuad(nullptr, v, mColor, alpha);
}
