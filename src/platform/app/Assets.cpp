#include "platform/app/Assets.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/app/AssetPrefetch.h"
#include "platform/app/LibraryRegistry.h"
#include "platform/io/PngDecoder.h"
#include "platform/io/RegularFile.h"
#include "platform/audio/Sound.h"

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

BitmapData Assets::decodeImage(const std::string& file, bool premultiplied) {
    return PngDecoder::decode(RegularFile::read(file), file, premultiplied);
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

std::shared_ptr<Sound> Assets::getSound(const std::string& path, bool streamed) {
    const std::string file = resolve(path);
    if (AssetPrefetch* prefetch = AssetPrefetch::current())
        if (auto sound = prefetch->takeSound(file)) return sound;
    return Sound::fromFile(file, streamed);
}
