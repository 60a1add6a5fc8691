/*
 * Tests the PNG decoder against libpng and against damaged input. byLibpng gives reference pixels
 * as libpng's 8-bit RGBA, and rgba16 builds a small 16-bit PNG in memory. chunkAt and be32 find
 * chunks, so the tests can flip bytes or rewrite checksums in place. Decodes of the built sheets
 * and of an SDL-written RGB file must match libpng exactly. Every failure must come back as a
 * runtime_error whose message names the file and the problem.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <libdeflate.h>
#include <png.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/io/PngDecoder.h"
#include "platform/io/RegularFile.h"
#include "harness/ScratchPath.h"

namespace fs = std::filesystem;

namespace {
const fs::path kTextures = fs::path(VERBOLUNE_TEST_ASSETS) / "textures";

std::vector<std::uint8_t> byLibpng(const std::vector<std::uint8_t>& bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // The simplified libpng API reads the header first. Setting format afterwards asks for 8-bit
    // RGBA whatever the file holds, and a stride of 0 lets libpng pack rows back to back.
    EXPECT_TRUE(png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()));
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    EXPECT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
    return pixels;
}

// Returns the decoder's error message, or "no error" when decode succeeds, so each damaged case
// can be compared as a string.
std::string errorOf(std::vector<std::uint8_t> bytes) {
    try {
        PngDecoder::decode(std::move(bytes), "damaged.png", false);
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "no error";
}

std::uint32_t be32(const std::uint8_t* p) { return std::uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]; }

// Where the first chunk of a type starts.
std::size_t chunkAt(const std::vector<std::uint8_t>& png, const char* type) {
    // Chunks start after the 8-byte signature. Each one spans a 4-byte length, a 4-byte type, its
    // data and a 4-byte CRC, hence the step of 12 plus the length. A result of 0 means not found,
    // since no chunk can start inside the signature.
    for (std::size_t at = 8; at + 8 <= png.size(); at += 12 + be32(&png[at]))
        if (std::memcmp(&png[at + 4], type, 4) == 0) return at;
    return 0;
}
// A PNG of one row of 16-bit RGBA pixels, with no chunk telling its colour space, as most
// programs write them.
std::vector<std::uint8_t> rgba16(const std::vector<std::uint16_t>& samples) {
    const auto width = static_cast<std::uint32_t>(samples.size() / 4);
    // Each row of PNG image data starts with its filter byte.
    std::vector<std::uint8_t> row{0};  // no filter
    for (const std::uint16_t sample : samples) {
        row.push_back(static_cast<std::uint8_t>(sample >> 8));
        row.push_back(static_cast<std::uint8_t>(sample));
    }
    // Leaves room for the row plus 64 bytes for zlib's header, checksum and block overhead; the
    // buffer is then trimmed to what the compressor wrote.
    std::vector<std::uint8_t> packed(row.size() + 64);
    libdeflate_compressor* compressor = libdeflate_alloc_compressor(6);
    packed.resize(libdeflate_zlib_compress(compressor, row.data(), row.size(), packed.data(), packed.size()));
    libdeflate_free_compressor(compressor);

    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    auto put32 = [&png](std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<std::uint8_t>(v >> shift));
    };
    auto chunk = [&](const char* type, const std::vector<std::uint8_t>& body) {
        put32(static_cast<std::uint32_t>(body.size()));
        const std::size_t typeAt = png.size();
        png.insert(png.end(), type, type + 4);
        png.insert(png.end(), body.begin(), body.end());
        // The CRC covers the type and the data but not the length, which is why it starts at
        // typeAt.
        put32(libdeflate_crc32(0, &png[typeAt], body.size() + 4));
    };
    // The width goes in a single byte, so a row built here holds fewer than 256 pixels; the height
    // is 1.
    chunk("IHDR", {0, 0, 0, static_cast<std::uint8_t>(width), 0, 0, 0, 1, 16, 6, 0, 0, 0});
    chunk("IDAT", packed);
    chunk("IEND", {});
    return png;
}
}  // namespace

// 16 bits a sample carry the same sRGB colours as 8 bits: each comes out as its high byte
// (rounded), not brightened as if it were linear light.
TEST(PngDecoder, SixteenBitSamplesKeepTheirColours) {
    const BitmapData bitmap = PngDecoder::decode(
        rgba16({0x0000, 0x4040, 0x8080, 0xFFFF, 0x2020, 0xC0C0, 0xFFFF, 0x8080}), "deep.png", false);
    ASSERT_EQ(bitmap.width, 2);
    // Each sample repeats its byte, so its value is that byte times 257, and scaling by 255/65535
    // gives the byte back exactly: 0x4040 becomes 0x40.
    EXPECT_EQ(bitmap.pixels, (std::vector<std::uint8_t>{0x00, 0x40, 0x80, 0xFF, 0x20, 0xC0, 0xFF, 0x80}));
}

// The sheets take the fast path, every filter type among their rows: the same pixels as
// libpng's, straight or premultiplied.
TEST(PngDecoder, SheetsDecodeToWhatLibpngGives) {
    for (const char* sheet : {"atlas01.png", "atlas02.png"}) {
        SCOPED_TRACE(sheet);
        if (!fs::exists(kTextures / sheet)) GTEST_SKIP() << "no built sheets";
        const std::vector<std::uint8_t> bytes = RegularFile::read(kTextures / sheet, PngDecoder::kMostFileBytes);
        // The reference has zero width and height, so only pixel bytes are compared. It is
        // premultiplied in place before the second comparison.
        BitmapData reference{0, 0, byLibpng(bytes)};
        const BitmapData straight = PngDecoder::decode(bytes, sheet, false);
        EXPECT_FALSE(straight.premultiplied);
        EXPECT_TRUE(straight.pixels == reference.pixels);
        const BitmapData premultiplied = PngDecoder::decode(bytes, sheet, true);
        reference.premultiply();
        EXPECT_TRUE(premultiplied.premultiplied);
        EXPECT_EQ(premultiplied.width * premultiplied.height * 4, static_cast<int>(reference.pixels.size()));
        EXPECT_TRUE(premultiplied.pixels == reference.pixels);
    }
}

// Another kind of PNG (here RGB without alpha) goes to libpng, and comes out as RGBA too.
TEST(PngDecoder, OtherKindsOfPngDecodeThroughLibpng) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 5, 3, 24, SDL_PIXELFORMAT_RGB24);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 200, 100, 50));
    const fs::path file = scratchPath("verbolune-rgb.png");
    ASSERT_EQ(IMG_SavePNG(surface, file.c_str()), 0);
    SDL_FreeSurface(surface);
    const std::vector<std::uint8_t> bytes = RegularFile::read(file, PngDecoder::kMostFileBytes);
    // Offset 25 is the colour type: after 8 signature bytes, the IHDR length and type, 4 bytes
    // each of width and height, and then the bit depth.
    ASSERT_EQ(bytes[25], 2);  // colour type RGB
    const BitmapData bitmap = PngDecoder::decode(bytes, "rgb.png", true);
    ASSERT_EQ(bitmap.width, 5);
    ASSERT_EQ(bitmap.height, 3);
    EXPECT_EQ(bitmap.pixels, byLibpng(bytes));
    // With no alpha in the file, alpha comes out 255, so premultiplying leaves the pixels equal to
    // libpng's straight output.
    EXPECT_EQ(bitmap.pixels[3], 255);
    fs::remove(file);
}

TEST(PngDecoder, DamageIsAnErrorNamingTheFile) {
    if (!fs::exists(kTextures / "atlas02.png")) GTEST_SKIP() << "no built sheets";
    const std::vector<std::uint8_t> whole = RegularFile::read(kTextures / "atlas02.png", PngDecoder::kMostFileBytes);
    const std::size_t idat = chunkAt(whole, "IDAT");
    ASSERT_GT(idat, 0u);

    std::vector<std::uint8_t> flipped = whole;
    // The 8 skips the chunk's length and type, so this flips a byte 100 into the IDAT data and
    // leaves the chunk's CRC wrong.
    flipped[idat + 8 + 100] ^= 0x55;
    // The same flip with the chunk's checksum mended: the compressed data itself is wrong.
    std::vector<std::uint8_t> mended = flipped;
    const std::uint32_t length = be32(&mended[idat]);
    const std::uint32_t crc = libdeflate_crc32(0, &mended[idat + 4], length + 4);
    for (int i = 0; i < 4; ++i) mended[idat + 8 + length + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
    std::vector<std::uint8_t> huge = whole;
    // Byte 16 is the high byte of the IHDR width, so setting it makes the width at least 2^24.
    huge[16] = 0x01;
    // 16384 on each side passes the bound per side, not the bound on the whole.
    std::vector<std::uint8_t> square = whole;
    const std::uint8_t side[] = {0x00, 0x00, 0x40, 0x00};
    std::memcpy(&square[16], side, 4);
    std::memcpy(&square[20], side, 4);

    const std::pair<std::vector<std::uint8_t>, std::string> cases[] = {
        {{}, "not a PNG picture"},
        {std::vector<std::uint8_t>(whole.begin(), whole.begin() + 40), "cut short"},
        {std::vector<std::uint8_t>(whole.begin(), whole.begin() + whole.size() / 2), "cut short"},
        {flipped, "damaged at byte " + std::to_string(idat)},
        {mended, "its image data is damaged"},
        {huge, "pixels, more than 16384 on a side"},
        {square, "16384 x 16384 pixels, more than the 67108864 (8192 x 8192) a picture may hold"},
    };
    for (const auto& [bytes, problem] : cases) {
        const std::string error = errorOf(bytes);
        // rfind at position 0 checks that the message starts with the prefix naming the file.
        EXPECT_EQ(error.rfind("cannot read image \"damaged.png\": ", 0), 0u) << error;
        EXPECT_NE(error.find(problem), std::string::npos) << error;
    }
}
