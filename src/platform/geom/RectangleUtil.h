#pragma once
#include <string>

#include "platform/geom/Rectangle.h"

class RectangleUtil {
public:
    // Scales `src` to fit into `into`, keeping its proportions, and centres it there.
    // Only "showAll" (the whole of src visible) is supported; another mode throws
    // std::invalid_argument. pixelPerfect restricts the factor to whole numbers (or their
    // inverses when shrinking) so that pixels map one to many or many to one.
    static Rectangle fit(const Rectangle& src, const Rectangle& into, const std::string& scaleMode = "showAll",
                         bool pixelPerfect = false);
};
