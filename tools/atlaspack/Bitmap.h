#pragma once
#include <cairo.h>

#include <cstdint>
#include <string>

// An owned cairo ARGB32 image surface (premultiplied, native-endian 32-bit pixels).
class Bitmap {
public:
    Bitmap(int width, int height);
    ~Bitmap();
    Bitmap(Bitmap&& other) noexcept;
    Bitmap& operator=(Bitmap&& other) noexcept;
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    // Renders an SVG at its own size times `scale` (1 SVG unit = 1 pixel at scale 1).
    // Throws std::runtime_error when the file cannot be read or has no usable size.
    static Bitmap fromSvg(const std::string& path, double scale = 1.0);

    int width() const { return mWidth; }
    int height() const { return mHeight; }
    cairo_surface_t* surface() const { return mSurface; }

    std::uint32_t pixel(int x, int y) const;
    void setPixel(int x, int y, std::uint32_t argb);
    // Copies `src` with its top-left corner at (x, y) and repeats its edge pixels `extrude`
    // pixels outwards, so that linear filtering at the region's border samples its own colour.
    void blit(const Bitmap& src, int x, int y, int extrude);
    // Multiplies every pixel's colour by 0xRRGGBB, as a tinted quad would be drawn.
    void tint(std::uint32_t rgb);

    // cairo un-premultiplies on the way out and writes no time stamp.
    void writePng(const std::string& path) const;

private:
    void markDirty();
    cairo_surface_t* mSurface = nullptr;
    int mWidth = 0;
    int mHeight = 0;
};
