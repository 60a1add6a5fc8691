#include "app/Assets.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstring>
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
void checkPngHeader(SDL_RWops* rw, const std::string& file) {
    unsigned char header[24] = {};
    const bool read = SDL_RWread(rw, header, sizeof header, 1) == 1;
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
    SDL_RWseek(rw, 0, RW_SEEK_SET);
}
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
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) throw std::runtime_error("cannot read image \"" + file + "\": " + SDL_GetError());
    SDL_Surface* loaded = nullptr;
    try {
        checkPngHeader(rw, file);
        // PNG only: the general loader would take any format it recognises, or believes it does.
        loaded = IMG_LoadPNG_RW(rw);
    } catch (...) {
        SDL_RWclose(rw);
        throw;
    }
    SDL_RWclose(rw);
    if (!loaded) throw std::runtime_error("cannot read image \"" + file + "\": " + IMG_GetError());
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) throw std::runtime_error("cannot convert image \"" + file + "\": " + SDL_GetError());

    BitmapData bitmap;
    bitmap.width = rgba->w;
    bitmap.height = rgba->h;
    const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    bitmap.pixels.resize(rowBytes * static_cast<std::size_t>(rgba->h));
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&bitmap.pixels[rowBytes * static_cast<std::size_t>(y)],
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    rowBytes);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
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
