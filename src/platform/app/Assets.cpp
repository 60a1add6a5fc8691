/*
 * Resolves asset paths against the default root, then reads pictures, text and sounds. A picture
 * or sound comes from the current prefetch when it holds that file, and is otherwise read and
 * decoded from disk.
 */
#include "platform/app/Assets.h"

#include "platform/app/AssetPrefetch.h"
#include "platform/app/LibraryRegistry.h"
#include "platform/io/PngDecoder.h"
#include "platform/io/RegularFile.h"
#include "platform/audio/Sound.h"

std::string Assets::resolve(const std::string& path) {
    // An empty root leaves relative paths as they are. With root "data" or "data/", "a.png"
    // becomes "data/a.png".
    if (path.starts_with('/') || LibraryRegistry::defaultRootPath.empty()) return path;
    const std::string& root = LibraryRegistry::defaultRootPath;
    return root.ends_with('/') ? root + path : root + "/" + path;
}

BitmapData Assets::getBitmapData(const std::string& path) {
    const std::string file = resolve(path);
    // A file the prefetch never had, or has already handed out, falls through to a direct decode
    // with straight colours.
    if (AssetPrefetch* prefetch = AssetPrefetch::current())
        if (auto bitmap = prefetch->takeBitmap(file)) return std::move(*bitmap);
    return decodeImage(file);
}

BitmapData Assets::decodeImage(const std::string& file, bool premultiplied) {
    return PngDecoder::decode(RegularFile::read(file, PngDecoder::kMostFileBytes), file, premultiplied);
}

std::string Assets::getText(const std::string& path) {
    const std::string file = resolve(path);
    return RegularFile::readText(file, kMostTextBytes);
}

std::shared_ptr<Sound> Assets::getSound(const std::string& path, bool streamed) {
    const std::string file = resolve(path);
    if (AssetPrefetch* prefetch = AssetPrefetch::current())
        if (auto sound = prefetch->takeSound(file)) return sound;
    return Sound::fromFile(file, streamed);
}
