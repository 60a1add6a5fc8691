#include "app/Assets.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "app/AssetPrefetch.h"
#include "app/LibraryRegistry.h"
#include "app/Sound.h"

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
    SDL_Surface* loaded = IMG_Load(file.c_str());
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
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    if (in && std::filesystem::is_regular_file(file)) text << in.rdbuf();
    else in.setstate(std::ios::failbit);
    if (!in || in.bad()) throw std::runtime_error("cannot read text file \"" + file + "\"");
    return text.str();
}

std::shared_ptr<Sound> Assets::getSound(const std::string& path) {
    const std::string file = resolve(path);
    if (AssetPrefetch* prefetch = AssetPrefetch::current())
        if (auto sound = prefetch->takeSound(file)) return sound;
    return Sound::fromFile(file);
}
