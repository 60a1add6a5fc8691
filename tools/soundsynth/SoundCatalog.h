#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Stereo.h"

// Every sound file of the game: its name and how to make it.
class SoundCatalog {
public:
    struct Entry {
        std::string file;
        // Exactly one of the two is set: effects are mono, music stereo.
        std::function<Samples()> effect;
        std::function<Stereo()> music;
    };

    static std::vector<Entry> all();
};
