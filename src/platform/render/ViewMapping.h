#pragma once
#include "platform/geom/Rectangle.h"

// How stage units land in the window: scaled by viewPort size / stage size, offset by the
// viewport's corner.
struct ViewMapping {
    double offsetX = 0, offsetY = 0, scaleX = 1, scaleY = 1;

    ViewMapping() = default;
    ViewMapping(const Rectangle& viewPort, double stageWidth, double stageHeight);

    float windowX(float stageX) const { return static_cast<float>(offsetX + stageX * scaleX); }
    float windowY(float stageY) const { return static_cast<float>(offsetY + stageY * scaleY); }
    // Moves a stage point onto the nearest window pixel corner.
    void snapToPixel(float& x, float& y) const;
};
