#include "platform/io/PngDecoder.h"

#include <libdeflate.h>
#include <png.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>

namespace {

constexpr std::size_t kSignatureBytes = 8;
constexpr std::size_t kChannels = 4;
// No GPU takes a bigger texture; decoding one would only cost gigabytes.
constexpr std::uint32_t kLargestSide = 16384;

std::uint32_t be32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

bool isType(const std::uint8_t* type, const char* name) { return std::memcmp(type, name, 4) == 0; }

// Ancillary chunks that change no pixel of an RGBA picture decoded as it is.
bool ignorable(const std::uint8_t* type) {
    for (const char* name : {"bKGD", "tEXt", "zTXt", "iTXt", "tIME", "pHYs", "PLTE"})
        if (isType(type, name)) return true;
    return false;
}

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The Paeth filter, undone one pixel at a time (each needs its left neighbour) with its four
// channels side by side: the predictor is whichever of left (a), up (b) and up-left (c) lies
// closest to a + b - c, preferring a, then b.
#if defined(__SSE2__)
inline __m128i absolute(__m128i x) { return _mm_max_epi16(x, _mm_sub_epi16(_mm_setzero_si128(), x)); }
inline __m128i choose(__m128i mask, __m128i ifSet, __m128i ifClear) {
    return _mm_or_si128(_mm_and_si128(mask, ifSet), _mm_andnot_si128(mask, ifClear));
}
inline __m128i loadPixel(const std::uint8_t* p) {
    std::int32_t word;
    std::memcpy(&word, p, 4);
    return _mm_unpacklo_epi8(_mm_cvtsi32_si128(word), _mm_setzero_si128());
}

void unpaeth(const std::uint8_t* in, std::uint8_t* out, const std::uint8_t* prev, std::size_t n) {
    __m128i a = _mm_setzero_si128(), c = _mm_setzero_si128();
    for (std::size_t i = 0; i < n; i += kChannels) {
        const __m128i b = loadPixel(prev + i);
        const __m128i pa = absolute(_mm_sub_epi16(b, c));
        const __m128i pb = absolute(_mm_sub_epi16(a, c));
        const __m128i pc = absolute(_mm_sub_epi16(_mm_add_epi16(a, b), _mm_add_epi16(c, c)));
        const __m128i bOrC = choose(_mm_cmpgt_epi16(pb, pc), c, b);
        const __m128i predictor = choose(_mm_cmpgt_epi16(pa, _mm_min_epi16(pb, pc)), bOrC, a);
        a = _mm_and_si128(_mm_add_epi16(loadPixel(in + i), predictor), _mm_set1_epi16(0xFF));
        const std::int32_t word = _mm_cvtsi128_si32(_mm_packus_epi16(a, a));
        std::memcpy(out + i, &word, 4);
        c = b;
    }
}
#else
void unpaeth(const std::uint8_t* in, std::uint8_t* out, const std::uint8_t* prev, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        const int a = i >= kChannels ? out[i - kChannels] : 0, b = prev[i], c = i >= kChannels ? prev[i - kChannels] : 0;
        const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
        out[i] = static_cast<std::uint8_t>(in[i] + (pa <= pb && pa <= pc ? a : pb <= pc ? b : c));
    }
}
#endif

// Undoes the filter of one row. in runs ahead of out in the same buffer, so every loop goes
// forward; prev is the row above, already unfiltered (zeros for the first row).
void unfilter(std::uint8_t filter, const std::uint8_t* in, std::uint8_t* out, const std::uint8_t* prev, std::size_t n) {
    const std::size_t b = kChannels;
    switch (filter) {
        case 0:
            std::memmove(out, in, n);
            return;
        case 1:
            for (std::size_t i = 0; i < b; ++i) out[i] = in[i];
            for (std::size_t i = b; i < n; ++i) out[i] = static_cast<std::uint8_t>(in[i] + out[i - b]);
            return;
        case 2:
            for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::uint8_t>(in[i] + prev[i]);
            return;
        case 3:
            for (std::size_t i = 0; i < b; ++i) out[i] = static_cast<std::uint8_t>(in[i] + (prev[i] >> 1));
            for (std::size_t i = b; i < n; ++i) out[i] = static_cast<std::uint8_t>(in[i] + ((out[i - b] + prev[i]) >> 1));
            return;
        case 4:
            unpaeth(in, out, prev, n);
            return;
        default:
            throw Failure("a row has an unknown filter type");
    }
}

void premultiplyRow(std::uint8_t* p, std::size_t n) {
    for (std::uint8_t* end = p + n; p != end; p += kChannels) {
        const unsigned a = p[3];
        if (a == 255) continue;
        for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>((p[c] * a + 127) / 255);
    }
}

// Calls visit(type, body, length) for every chunk after the signature, up to IEND, each checked
// whole and with its checksum right.
template <class Visit>
void eachChunk(std::vector<std::uint8_t>& bytes, Visit visit) {
    const std::size_t size = bytes.size();
    for (std::size_t at = kSignatureBytes;;) {
        if (size - at < 12) throw Failure("cut short");
        const std::uint32_t length = be32(&bytes[at]);
        if (length > size - at - 12) throw Failure("cut short");
        std::uint8_t* type = &bytes[at + 4];
        if (libdeflate_crc32(0, type, length + 4) != be32(type + 4 + length))
            throw Failure("damaged at byte " + std::to_string(at));
        if (isType(type, "IEND")) return;
        visit(type, type + 4, length);
        at += 12 + std::size_t(length);
    }
}

// The atlases' kind of file, or nothing when it is another kind (libpng's business).
std::optional<BitmapData> decodeRgba8(std::vector<std::uint8_t>& bytes, bool premultiply) {
    const std::uint8_t* header = &bytes[kSignatureBytes + 8];
    // 8 bits, RGBA, deflate, adaptive filters, not interlaced.
    if (std::memcmp(header + 8, "\x08\x06\x00\x00\x00", 5) != 0) return std::nullopt;
    const std::uint32_t width = be32(header), height = be32(header + 4);
    if (width == 0 || height == 0) return std::nullopt;
    bool plain = true;
    eachChunk(bytes, [&](const std::uint8_t* type, const std::uint8_t*, std::uint32_t) {
        plain = plain && (isType(type, "IHDR") || isType(type, "IDAT") || ignorable(type));
    });
    if (!plain) return std::nullopt;
    // The image data, gathered in place at the front of the bytes.
    std::uint8_t* data = bytes.data();
    std::size_t compressed = 0;
    eachChunk(bytes, [&](const std::uint8_t* type, const std::uint8_t* body, std::uint32_t length) {
        if (!isType(type, "IDAT")) return;
        std::memmove(data + compressed, body, length);
        compressed += length;
    });

    const std::size_t stride = std::size_t(width) * kChannels;
    BitmapData bitmap;
    bitmap.width = static_cast<int>(width);
    bitmap.height = static_cast<int>(height);
    // Each row comes with its filter byte first: a byte per row more than the picture.
    bitmap.pixels.resize((stride + 1) * height);
    std::unique_ptr<libdeflate_decompressor, void (*)(libdeflate_decompressor*)> inflater(
        libdeflate_alloc_decompressor(), &libdeflate_free_decompressor);
    if (!inflater) throw std::bad_alloc();
    std::size_t inflated = 0;
    const libdeflate_result result = libdeflate_zlib_decompress(inflater.get(), data, compressed, bitmap.pixels.data(),
                                                                bitmap.pixels.size(), &inflated);
    if (result != LIBDEFLATE_SUCCESS || inflated != bitmap.pixels.size())
        throw Failure(result == LIBDEFLATE_BAD_DATA ? "its image data is damaged" : "its image data is cut short");

    // Row y moves y + 1 bytes towards the front as it is unfiltered.
    std::uint8_t* pixels = bitmap.pixels.data();
    const std::vector<std::uint8_t> zeros(stride, 0);  // above the first row
    for (std::size_t y = 0; y < height; ++y) {
        const std::uint8_t* in = pixels + y * (stride + 1);
        std::uint8_t* out = pixels + y * stride;
        unfilter(in[0], in + 1, out, y ? out - stride : zeros.data(), stride);
        // The row above served as this one's reference: it can be premultiplied now.
        if (premultiply && y) premultiplyRow(out - stride, stride);
    }
    if (premultiply) premultiplyRow(pixels + (height - 1) * stride, stride);
    // The filter bytes' room goes (erase, not resize: GCC 12 at -O3 takes the shrinking resize
    // for a growth of 2^64 bytes and warns).
    bitmap.pixels.erase(bitmap.pixels.begin() + static_cast<std::ptrdiff_t>(stride * height), bitmap.pixels.end());
    bitmap.premultiplied = premultiply;
    return bitmap;
}

BitmapData decodeWithLibpng(const std::vector<std::uint8_t>& bytes, bool premultiply) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    BitmapData bitmap;
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        image.format = PNG_FORMAT_RGBA;
        // Without a gAMA or sRGB chunk libpng takes 16-bit samples for linear light and brightens
        // them on the way to 8 bits; every PNG writer means sRGB, as it does for 8 bits.
        image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
        bitmap.width = static_cast<int>(image.width);
        bitmap.height = static_cast<int>(image.height);
        bitmap.pixels.resize(PNG_IMAGE_SIZE(image));
        png_image_finish_read(&image, nullptr, bitmap.pixels.data(), 0, nullptr);
    }
    const bool failed = PNG_IMAGE_FAILED(image);
    const std::string message = image.message;
    png_image_free(&image);
    if (failed) throw Failure(message);
    if (premultiply) bitmap.premultiply();
    return bitmap;
}

}  // namespace

BitmapData PngDecoder::decode(std::vector<std::uint8_t> bytes, const std::string& name, bool premultiply) {
    static const std::uint8_t signature[kSignatureBytes] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    try {
        // The signature, then the image header: refused before anything is decoded.
        if (bytes.size() < kSignatureBytes + 25 || std::memcmp(bytes.data(), signature, kSignatureBytes) != 0 ||
            !isType(&bytes[kSignatureBytes + 4], "IHDR"))
            throw Failure("not a PNG picture");
        const std::uint32_t width = be32(&bytes[kSignatureBytes + 8]), height = be32(&bytes[kSignatureBytes + 12]);
        if (width > kLargestSide || height > kLargestSide)
            throw Failure(std::to_string(width) + " x " + std::to_string(height) + " pixels, more than " +
                          std::to_string(kLargestSide) + " on a side");
        if (std::uint64_t(width) * height > kMostPixels)
            throw Failure(std::to_string(width) + " x " + std::to_string(height) + " pixels, more than the " +
                          std::to_string(kMostPixels) + " (8192 x 8192) a picture may hold");
        if (std::optional<BitmapData> bitmap = decodeRgba8(bytes, premultiply)) return std::move(*bitmap);
        return decodeWithLibpng(bytes, premultiply);
    } catch (const Failure& failure) {
        throw std::runtime_error("cannot read image \"" + name + "\": " + failure.what());
    }
}
