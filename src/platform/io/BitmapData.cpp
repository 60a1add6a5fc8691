/*
 * Multiplies each pixel's three colour bytes by its alpha in place, rounded to nearest, and marks
 * the bitmap so that another call does nothing.
 */
#include "platform/io/BitmapData.h"

void BitmapData::premultiply() {
    if (premultiplied) return;
    std::uint8_t* p = pixels.data();
    // Only whole pixels are visited: a size that is not a multiple of four leaves its last bytes
    // as they are.
    const std::uint8_t* end = p + pixels.size() / 4 * 4;
    for (; p != end; p += 4) {
        const unsigned a = p[3];
        if (a == 255) continue;  // most of a sheet: opaque or clear
        p[0] = static_cast<std::uint8_t>((p[0] * a + 127) / 255);
        p[1] = static_cast<std::uint8_t>((p[1] * a + 127) / 255);
        p[2] = static_cast<std::uint8_t>((p[2] * a + 127) / 255);
    }
    premultiplied = true;
}
