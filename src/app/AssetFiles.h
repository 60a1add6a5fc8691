#pragma once
#include <string>
#include <vector>

#include "platform/app/AssetPrefetch.h"

// The asset files the game registers that take decoding, by their paths under the root: the
// start-up decodes these ahead, and nothing else it may find beside them.
class AssetFiles {
public:
    struct Sound {
        std::string name;  // short name in the store
        std::string path;
        bool streamed;     // a music loop, decoded as it plays
    };

    // The picture of the sheet of that name ("atlas01", "atlas02").
    static std::string sheetPicture(const std::string& sheet);
    // Every sound, in the order they are registered.
    static std::vector<Sound> sounds();
    // The sheets' pictures, then the sounds; first among these, the ones the first taps play
    // (the cover's click, the page turns, the book's music).
    static AssetPrefetch::Files decoded();
};
