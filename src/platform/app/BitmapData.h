#pragma once
#include <cstdint>
#include <vector>

// A decoded picture: straight (not premultiplied) RGBA8, row after row, no padding.
struct BitmapData {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};
