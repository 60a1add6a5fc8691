/*
 * Wraps a cairo ARGB32 image surface that each Bitmap owns alone: constructors create it, the
 * destructor destroys it and moves hand it over. fromSvg renders through librsvg onto a new
 * surface. pixel, setPixel, blit and tint touch the surface memory directly, and blit and tint
 * flush cairo before and mark the surface dirty after. writePng saves the surface as a PNG.
 */
#include "Bitmap.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

Bitmap::Bitmap(int width, int height)
    : mSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)), mWidth(width), mHeight(height) {
    // A failed create still returns a surface that must be destroyed. It is freed here because the
    // destructor does not run when the constructor throws.
    if (cairo_surface_status(mSurface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(mSurface);
        throw std::runtime_error("cannot create a " + std::to_string(width) + "x" + std::to_string(height) + " surface");
    }
}

Bitmap::~Bitmap() {
    if (mSurface) cairo_surface_destroy(mSurface);
}

Bitmap::Bitmap(Bitmap&& other) noexcept
    : mSurface(std::exchange(other.mSurface, nullptr)), mWidth(other.mWidth), mHeight(other.mHeight) {}

Bitmap& Bitmap::operator=(Bitmap&& other) noexcept {
    // Swapping hands this object's old surface to other, which frees it when it is destroyed.
    std::swap(mSurface, other.mSurface);
    std::swap(mWidth, other.mWidth);
    std::swap(mHeight, other.mHeight);
    return *this;
}

Bitmap Bitmap::fromSvg(const std::string& path, double scale) {
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &error);
    if (!handle) {
        // The message is copied before the GError is freed.
        std::string message = error ? error->message : "unknown error";
        if (error) g_error_free(error);
        throw std::runtime_error(path + ": " + message);
    }
    // 96 dpi fixes how physical units in the SVG turn into pixels.
    rsvg_handle_set_dpi(handle, 96.0);
    double w = 0, h = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) || w <= 0 || h <= 0) {
        g_object_unref(handle);
        throw std::runtime_error(path + ": the SVG needs a width and a height");
    }
    // The small subtraction stops a size a rounding error above a whole number from gaining a
    // pixel: 24.0000001 gives 24, while 24.5 gives 25.
    const int pw = static_cast<int>(std::ceil(w * scale - 1e-6));
    const int ph = static_cast<int>(std::ceil(h * scale - 1e-6));
    Bitmap bitmap(pw, ph);
    cairo_t* cr = cairo_create(bitmap.mSurface);
    // The viewport keeps the exact fractional size, so the surface's last row or column may be
    // only partly covered.
    RsvgRectangle viewport{0, 0, w * scale, h * scale};
    const bool ok = rsvg_handle_render_document(handle, cr, &viewport, &error);
    cairo_destroy(cr);
    g_object_unref(handle);
    if (!ok) {
        std::string message = error ? error->message : "unknown error";
        if (error) g_error_free(error);
        throw std::runtime_error(path + ": " + message);
    }
    // The flush makes later direct pixel reads see what cairo drew.
    cairo_surface_flush(bitmap.mSurface);
    return bitmap;
}

std::uint32_t Bitmap::pixel(int x, int y) const {
    // Rows are found by stride, which may exceed width * 4. There is no bounds check, so callers
    // keep x and y inside the surface.
    const unsigned char* row = cairo_image_surface_get_data(mSurface) + y * cairo_image_surface_get_stride(mSurface);
    return reinterpret_cast<const std::uint32_t*>(row)[x];
}

void Bitmap::setPixel(int x, int y, std::uint32_t argb) {
    unsigned char* row = cairo_image_surface_get_data(mSurface) + y * cairo_image_surface_get_stride(mSurface);
    reinterpret_cast<std::uint32_t*>(row)[x] = argb;
}

void Bitmap::blit(const Bitmap& src, int x, int y, int extrude) {
    // Flushing before the raw writes and marking dirty after keeps cairo's view and the bytes in
    // step.
    cairo_surface_flush(mSurface);
    for (int sy = -extrude; sy < src.mHeight + extrude; ++sy) {
        const int ty = y + sy;
        if (ty < 0 || ty >= mHeight) continue;
        // Clamping maps the extruded ring to the nearest edge pixel: with extrude 1 and a 3x3
        // source, sx = -1 reads column 0 and sx = 3 reads column 2. Targets off the sheet are
        // skipped.
        const int cy = std::clamp(sy, 0, src.mHeight - 1);
        for (int sx = -extrude; sx < src.mWidth + extrude; ++sx) {
            const int tx = x + sx;
            if (tx < 0 || tx >= mWidth) continue;
            setPixel(tx, ty, src.pixel(std::clamp(sx, 0, src.mWidth - 1), cy));
        }
    }
    markDirty();
}

void Bitmap::tint(std::uint32_t rgb) {
    cairo_surface_flush(mSurface);
    const std::uint32_t tr = (rgb >> 16) & 0xFF, tg = (rgb >> 8) & 0xFF, tb = rgb & 0xFF;
    for (int y = 0; y < mHeight; ++y) {
        for (int x = 0; x < mWidth; ++x) {
            const std::uint32_t p = pixel(x, y);
            // The channels are premultiplied, so scaling each by tint/255 keeps it at most alpha.
            // Alpha is kept as is. For example, 200 with a tint of 128 gives 25600 / 255 = 100.
            const std::uint32_t r = ((p >> 16) & 0xFF) * tr / 255;
            const std::uint32_t g = ((p >> 8) & 0xFF) * tg / 255;
            const std::uint32_t b = (p & 0xFF) * tb / 255;
            setPixel(x, y, (p & 0xFF000000u) | (r << 16) | (g << 8) | b);
        }
    }
    markDirty();
}

void Bitmap::writePng(const std::string& path) const {
    cairo_surface_flush(mSurface);
    if (cairo_surface_write_to_png(mSurface, path.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + path);
}

void Bitmap::markDirty() {
    cairo_surface_mark_dirty(mSurface);
}
