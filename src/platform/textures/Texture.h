#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/io/BitmapData.h"
#include "platform/geom/Rectangle.h"

class GpuTexture;  // the renderer's copy of a root texture's pixels

// A picture: either a root texture that owns its pixels, or a region of a root texture
// (an atlas region). Sizes are in points; the game uses scale factor 1 throughout.
class Texture {
public:
    // What becomes of a root texture's pixels once the renderer has them on the GPU. Let go,
    // the texture can no longer be drawn by another renderer (drawing it there is an error).
    enum class AfterUpload { KeepPixels, ReleasePixels };

    // A root texture from a decoded picture; straight colours are premultiplied in place.
    static std::shared_ptr<Texture> fromBitmapData(BitmapData image, AfterUpload after = AfterUpload::KeepPixels);
    // A root texture from straight (not premultiplied) RGBA8 pixels, row by row.
    static std::shared_ptr<Texture> fromPixels(int width, int height, std::vector<std::uint8_t> rgba);
    // A root texture of the given size without pixels, for logic that only needs sizes.
    static std::shared_ptr<Texture> empty(int width, int height);
    // A region of another texture (in that texture's own coordinates).
    static std::shared_ptr<Texture> fromTexture(const std::shared_ptr<Texture>& parent, const Rectangle& region);

    double width() const { return mRegion.width; }
    double height() const { return mRegion.height; }

    // The root texture that holds the pixels, and this texture's rectangle in its pixels.
    const Texture& root() const { return mRoot ? *mRoot : *this; }
    const Rectangle& region() const { return mRegion; }

    // Root textures only.
    int pixelWidth() const { return mPixelWidth; }
    int pixelHeight() const { return mPixelHeight; }
    // Premultiplied RGBA8; empty for a texture made without pixels or once they were let go.
    const std::vector<std::uint8_t>& pixels() const { return mPixels; }
    // Whether there is a picture to draw: pixels, or pixels that were uploaded and let go.
    bool hasPicture() const { return !mPixels.empty() || mReleased; }
    // Told by the renderer once the pixels, or the changed ones, are on the GPU.
    void uploaded() const;
    // Writes the pixels of area from source, a premultiplied picture of the root's size, into a
    // root texture that keeps its pixels; its GPU copy takes them before it is next drawn. The
    // root is no longer known opaque; regions made earlier keep what they found, so the pixels
    // they cover must not change.
    void updatePixels(const Rectangle& area, const std::vector<std::uint8_t>& source);
    // Root textures: the pixels changed since the GPU copy last took them (empty: none).
    const Rectangle& changedArea() const { return mChanged; }

    // Tells root textures apart for as long as the program runs, where an address may be reused.
    std::uint64_t serial() const { return mSerial; }

    // What lies one pixel beyond a side of the texture's rectangle.
    enum class Beyond : std::uint8_t { NotOpaque, Opaque, PictureEdge };
    // Whether the texture's pixels are all opaque (inside), and the pixels around them, found
    // from the root's pixels when the texture is made; nothing is known opaque without them.
    struct Opacity {
        bool inside = false;
        Beyond left = Beyond::NotOpaque, top = Beyond::NotOpaque, right = Beyond::NotOpaque,
               bottom = Beyond::NotOpaque;
    };
    const Opacity& opacity() const { return mOpacity; }

    // Set by the renderer on first use of a root texture; released with the texture.
    mutable std::shared_ptr<GpuTexture> gpu;

private:
    static std::uint64_t nextSerial();
    void findOpacity();

    std::shared_ptr<Texture> mRoot;  // null for a root texture
    Rectangle mRegion;
    std::uint64_t mSerial = nextSerial();
    Opacity mOpacity;
    int mPixelWidth = 0;
    int mPixelHeight = 0;
    AfterUpload mAfterUpload = AfterUpload::KeepPixels;
    mutable std::vector<std::uint8_t> mPixels;
    mutable bool mReleased = false;
    mutable Rectangle mChanged;
};
