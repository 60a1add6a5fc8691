#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/io/BitmapData.h"

class Sound;

// Synchronous access to asset files by path, relative to LibraryRegistry::defaultRootPath
// (absolute paths are taken as they are). A missing or unreadable file, one that is not a
// regular file (checked before it is opened), one bigger than its kind may be (checked before
// it is read), or one that does not decode throws std::runtime_error naming the file.
class Assets {
public:
    // The game's data files hold ten kilobytes at most; a word list, split into its lines and
    // its words, takes tens of times its size.
    static constexpr std::uint64_t kMostTextBytes = 512 << 10;

    static BitmapData getBitmapData(const std::string& path);
    // Reads and decodes a PNG file now, bypassing what the preloader has prepared, its colours
    // straight or premultiplied. Other formats, and pictures larger than any GPU texture, are
    // refused.
    static BitmapData decodeImage(const std::string& file, bool premultiplied = false);
    static std::string getText(const std::string& path);
    // A streamed sound (a music loop) is decoded as it plays; one the prefetch has under way is
    // as the prefetch was told.
    static std::shared_ptr<Sound> getSound(const std::string& path, bool streamed = false);

    // The file a path designates.
    static std::string resolve(const std::string& path);
};
