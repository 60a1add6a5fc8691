#include "app/Assets.h"

#include <png.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "app/AssetPrefetch.h"
#include "app/LibraryRegistry.h"
#include "app/RegularFile.h"
#include "app/Sound.h"

namespace {
// No GPU takes a bigger texture; decoding one would only cost gigabytes.
constexpr std::uint32_t kLargestSide = 16384;

// Refuses what is not a PNG picture of a usable size, from its first bytes, before decoding.
void checkPngHeader(std::FILE* in, const std::string& file) {
    unsigned char header[24] = {};
    const bool read = std::fread(header, sizeof header, 1, in) == 1;
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (!read || std::memcmp(header, signature, 8) != 0 || std::memcmp(header + 12, "IHDR", 4) != 0)
        throw std::runtime_error("cannot read image \"" + file + "\": not a PNG picture");
    auto be32 = [&](int at) {
        return std::uint32_t(header[at]) << 24 | std::uint32_t(header[at + 1]) << 16 |
               std::uint32_t(header[at + 2]) << 8 | header[at + 3];
    };
    const std::uint32_t width = be32(16), height = be32(20);
    if (width > kLargestSide || height > kLargestSide)
        throw std::runtime_error("cannot read image \"" + file + "\": " + std::to_string(width) + " x " +
                                 std::to_string(height) + " pixels, more than " + std::to_string(kLargestSide) +
                                 " on a side");
    std::rewind(in);
}

struct PngRead {
    png_image image{};
    PngRead() { image.version = PNG_IMAGE_VERSION; }
    ~PngRead() { png_image_free(&image); }
};
}  // namespace

std::string Assets::resolve(const std::string& path) {
    if (path.starts_with('/') || LibraryRegistry::defaultRootPath.empty()) return path;
    const std::string& root = LibraryRegistry::defaultRootPath;
    return root.ends_with('/') ? root + path : root + "/" + path;
}

BitmapData Assets::getBitmapData(const std::string& path) {
    const std::string file = resolve(path);
    if (AssetPrefetch* prefetch = AssetPrefetch::current())
        if (auto bitmap = prefetch->takeBitmap(file)) return std::move(*bitmap);
    return decodeImage(file);
}

BitmapData Assets::decodeImage(const std::string& file) {
    RegularFile::require(file);
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), &std::fclose);
    if (!in) throw std::runtime_error("cannot read image \"" + file + "\": " + std::strerror(errno));
    checkPngHeader(in.get(), file);

    // libpng writes the RGBA rows straight into the picture's own pixels.
    PngRead png;
    BitmapData bitmap;
    if (png_image_begin_read_from_stdio(&png.image, in.get())) {
        png.image.format = PNG_FORMAT_RGBA;
        bitmap.width = static_cast<int>(png.image.width);
        bitmap.height = static_cast<int>(png.image.height);
        bitmap.pixels.resize(PNG_IMAGE_SIZE(png.image));
        png_image_finish_read(&png.image, nullptr, bitmap.pixels.data(), 0, nullptr);
    }
    if (PNG_IMAGE_FAILED(png.image))
        throw std::runtime_error("cannot read image \"" + file + "\": " + png.image.message);
    return bitmap;
}

std::string Assets::getText(const std::string& path) {
    const std::string file = resolve(path);
    RegularFile::require(file);
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    if (!in || in.bad()) throw std::runtime_error("cannot read text file \"" + file + "\"");
    return text.str();
}

std::shared_ptr<Sound> Assets::getSound(const std::string& path) {
    const std::string file = resolve(path);
    if (AssetPrefetch* prefetch = AssetPrefetch::current())
        if (auto sound = prefetch->takeSound(file)) return sound;
    return Sound::fromFile(file);
}
