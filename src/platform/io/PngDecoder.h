#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/io/BitmapData.h"

// Decodes a PNG file held in memory to RGBA8 rows, on any thread. The kind of file the
// atlases are (8 bits per channel, RGBA, not interlaced, no colour management) is inflated
// whole with libdeflate straight into the picture's own pixels, then each row is unfiltered in
// place and, if asked, premultiplied while it is still in the cache: about twice as fast as
// libpng, which decodes every other kind.
class PngDecoder {
public:
    // 256 MB decoded: a few megabytes of PNG of one colour would otherwise ask for gigabytes.
    static constexpr std::uint64_t kMostPixels = 8192 * 8192;
    // A PNG file of that picture stored raw, with room to spare for the rows' filter bytes and
    // the blocks' and chunks' headers: a bigger file holds something else, and is not read.
    static constexpr std::uint64_t kMostFileBytes = kMostPixels * 4 * 17 / 16;

    // Throws std::runtime_error saying "cannot read image" and naming name when the bytes are
    // no PNG picture, or a damaged one.
    static BitmapData decode(std::vector<std::uint8_t> bytes, const std::string& name, bool premultiply);
};
