#pragma once
#include <cstdint>
#include <vector>

// A decoded picture: RGBA8, row after row, no padding. Colours are straight unless
// premultiplied says they are already multiplied by their alpha.
struct BitmapData {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    bool premultiplied = false;

    // Multiplies the colours by their alpha, in place (nothing when already done).
    void premultiply();
};
