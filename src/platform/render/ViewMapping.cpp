/*
 * Maps stage points to window pixels; a stage size of zero or less keeps scale 1.
 */
#include "platform/render/ViewMapping.h"

#include <cmath>

ViewMapping::ViewMapping(const Rectangle& viewPort, double stageWidth, double stageHeight)
    : offsetX(viewPort.x), offsetY(viewPort.y), scaleX(stageWidth > 0 ? viewPort.width / stageWidth : 1.0),
      scaleY(stageHeight > 0 ? viewPort.height / stageHeight : 1.0) {}

void ViewMapping::snapToPixel(float& x, float& y) const {
    // With offset 10, scale 2 and x 3.3: 16.6 rounds to 17, which maps back to 3.5.
    x = static_cast<float>((std::round(offsetX + x * scaleX) - offsetX) / scaleX);
    y = static_cast<float>((std::round(offsetY + y * scaleY) - offsetY) / scaleY);
}
