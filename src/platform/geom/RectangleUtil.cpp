/*
 * Scales src uniformly to fit inside into, centres it, and supports only the showAll mode.
 */
#include "platform/geom/RectangleUtil.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

Rectangle RectangleUtil::fit(const Rectangle& src, const Rectangle& into, const std::string& scaleMode,
                             bool pixelPerfect) {
    if (scaleMode != "showAll") throw std::invalid_argument("RectangleUtil::fit: unsupported scale mode " + scaleMode);
    // An empty src keeps factor 1 rather than dividing by zero.
    double factor = (src.width > 0 && src.height > 0) ? std::min(into.width / src.width, into.height / src.height) : 1.0;
    // Snaps to whole multiples or whole fractions. For example, 2.7 becomes 2, and 0.4 becomes
    // 1/ceil(2.5) = 1/3.
    if (pixelPerfect && factor > 0) factor = factor >= 1 ? std::floor(factor) : 1.0 / std::ceil(1.0 / factor);
    double w = src.width * factor, h = src.height * factor;
    return Rectangle(into.x + (into.width - w) / 2, into.y + (into.height - h) / 2, w, h);
}
