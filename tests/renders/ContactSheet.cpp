/*
 * Builds one shrunken mosaic of square PNG renders. The constructor fills an RGB buffer with the
 * background colour. Each `add` loads a picture as RGBA and averages every factor x factor block
 * into one pixel of the next cell, filling cells row by row. `saveJpeg` writes the buffer out
 * through SDL_image.
 */
#include "renders/ContactSheet.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <memory>
#include <stdexcept>

namespace {
using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Converting to RGBA32 fixes the byte order and the 4 bytes per pixel that `add` indexes by. The
// loaded surface is freed on return; a failed conversion yields a null surface, which `add`
// refuses.
Surface rgbaOf(const std::string& png) {
    Surface loaded(IMG_Load(png.c_str()), SDL_FreeSurface);
    if (!loaded) throw std::runtime_error("cannot read " + png + ": " + IMG_GetError());
    return Surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
}
}  // namespace

ContactSheet::ContactSheet(int columns, int rows, int tile, int factor)
    : mColumns(columns), mRows(rows), mTile(tile), mFactor(factor) {
    // Integer division: a tile of 1080 with factor 4 gives cells of 270 pixels. A remainder's
    // pixels are never sampled.
    const int cell = mTile / mFactor;
    mPixels.resize(static_cast<std::size_t>(mColumns * cell) * (mRows * cell) * 3);
    for (std::size_t i = 0; i < mPixels.size(); i += 3) {
        mPixels[i] = 0x23;
        mPixels[i + 1] = 0x20;
        mPixels[i + 2] = 0x3D;
    }
}

void ContactSheet::add(const std::string& png) {
    // `mNext` counts the cells filled; a full sheet throws before reading the file.
    if (mNext >= mColumns * mRows) throw std::runtime_error("the contact sheet is full");
    Surface picture = rgbaOf(png);
    if (!picture || picture->w != mTile || picture->h != mTile)
        throw std::runtime_error(png + " is not " + std::to_string(mTile) + " pixels square");
    const int cell = mTile / mFactor;
    // Cell 7 on a 5-column sheet lands in column 2, row 1.
    const int left = (mNext % mColumns) * cell, top = (mNext / mColumns) * cell;
    const int sheetWidth = mColumns * cell;
    ++mNext;
    for (int y = 0; y < cell; ++y) {
        for (int x = 0; x < cell; ++x) {
            unsigned sum[3] = {0, 0, 0};
            for (int dy = 0; dy < mFactor; ++dy) {
                // Rows are stepped by `pitch`, since a surface row may be longer than its width x
                // 4 bytes.
                const auto* row = static_cast<const std::uint8_t*>(picture->pixels) + (y * mFactor + dy) * picture->pitch;
                for (int dx = 0; dx < mFactor; ++dx)
                    for (int c = 0; c < 3; ++c) sum[c] += row[(x * mFactor + dx) * 4 + c];
            }
            std::uint8_t* out = &mPixels[(static_cast<std::size_t>(top + y) * sheetWidth + left + x) * 3];
            // Adding half the divisor rounds to nearest: factor 2 with a sum of 5 gives (5 + 2) /
            // 4 = 1. Alpha is ignored.
            for (int c = 0; c < 3; ++c) out[c] = static_cast<std::uint8_t>((sum[c] + mFactor * mFactor / 2) / (mFactor * mFactor));
        }
    }
}

void ContactSheet::saveJpeg(const std::string& path, int quality) const {
    const int cell = mTile / mFactor;
    // The surface reads `mPixels` in place, rows packed at width x 3 bytes; freeing it leaves the
    // buffer to the vector.
    Surface sheet(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(mPixels.data()), mColumns * cell,
                                                     mRows * cell, 24, mColumns * cell * 3, SDL_PIXELFORMAT_RGB24),
                  SDL_FreeSurface);
    if (!sheet || IMG_SaveJPG(sheet.get(), path.c_str(), quality) != 0)
        throw std::runtime_error("cannot save " + path + ": " + IMG_GetError());
}
