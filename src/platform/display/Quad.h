#pragma once
#include <cstdint>

#include "platform/display/DisplayObject.h"

// A rectangle of one colour, its top-left corner at the origin of its own space.
class Quad : public DisplayObject {
public:
    Quad(double width, double height, std::uint32_t color = 0xFFFFFF);

    // 0xRRGGBB; for an Image it is the tint multiplied into the texture.
    std::uint32_t color() const { return mColor; }
    void setColor(std::uint32_t color) { mColor = color & 0xFFFFFF; }

    Rectangle boundsIn(const Matrix& toSpace) const override;

protected:
    void draw(QuadSink& sink, const Matrix& ownToStage, float alpha) const override;
    // The four corners in own space: top-left, top-right, bottom-left, bottom-right.
    void corners(const Matrix& toStage, float (&xy)[8]) const;

    double mLocalWidth, mLocalHeight;
    std::uint32_t mColor;
};
