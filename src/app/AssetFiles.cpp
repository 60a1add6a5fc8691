/*
 * Builds the game's asset lists from fixed tables. sounds() expands each numbered family into one
 * entry per file, then adds the click and the four ambiance loops; only the loops are marked
 * streamed. decoded() lists the two sheet pictures and every sound path, copies the streamed paths
 * into their own list, and copies the first-tap sounds into soundsFirst.
 */
#include "app/AssetFiles.h"

namespace {

// A numbered sound family: files "<file>-001.ogg"..., short names "<name>_0"...
struct SoundFamily {
    const char* file;
    int count;
    const char* name;
};

constexpr SoundFamily kSoundFamilies[] = {
    {"joueur footsteps papier", 20, "perso_bruit_papier"},
    {"joueur footsteps loc-dragon", 6, "perso_bruit_dragon"},
    {"joueur footsteps loc-fee", 8, "perso_bruit_fee"},
    {"joueur footsteps loc-ogre", 18, "perso_bruit_ogre"},
    {"joueur footsteps loc-sorciere", 10, "perso_bruit_sorciere"},
    {"page tourne", 2, "son_page"},
    {"spawner loc-fee", 8, "generateur_fee"},
    {"spawner loc-dragon", 5, "generateur_dragon"},
    {"spawner loc-ogre", 6, "generateur_ogre"},
    {"spawner loc-sorciere", 6, "generateur_sorciere"},
};

constexpr const char* kAmbiances[] = {"dragon", "fee", "ogre", "sorciere"};

// What a tap on the cover plays at once, and the book it opens as it is made.
constexpr const char* kFirstSounds[] = {"son_bouton", "son_page_0", "son_page_1", "ambiance_fee"};

// Zero-pads to three digits, so 7 gives "007" and 12 gives "012".
std::string numbered(int number) {
    std::string digits = std::to_string(number);
    return std::string(3 - digits.size(), '0') + digits;
}

}  // namespace

std::string AssetFiles::sheetPicture(const std::string& sheet) { return "assets/textures/" + sheet + ".png"; }

std::vector<AssetFiles::Sound> AssetFiles::sounds() {
    std::vector<Sound> sounds;
    // File numbers start at 1 but short names start at 0, so "joueur footsteps papier-001.ogg" is
    // stored as "perso_bruit_papier_0".
    for (const auto& family : kSoundFamilies)
        for (int number = 1; number <= family.count; ++number)
            sounds.push_back({std::string(family.name) + "_" + std::to_string(number - 1),
                              std::string("assets/audio/") + family.file + "-" + numbered(number) + ".ogg", false});
    sounds.push_back({"son_bouton", "assets/audio/ui click.ogg", false});
    // These are the only sounds registered as streamed; every family sound and the click are
    // decoded whole.
    for (const char* type : kAmbiances)
        sounds.push_back({std::string("ambiance_") + type, std::string("assets/audio/ambiance loc-") + type + ".ogg", true});
    return sounds;
}

AssetPrefetch::Files AssetFiles::decoded() {
    AssetPrefetch::Files files;
    files.paths = {sheetPicture("atlas01"), sheetPicture("atlas02")};
    const std::vector<Sound> all = sounds();
    for (const Sound& sound : all) {
        files.paths.push_back(sound.path);
        if (sound.streamed) files.streamed.push_back(sound.path);
    }
    // soundsFirst follows kFirstSounds' order, not registration order. A listed name that matches
    // no sound adds nothing.
    for (const char* name : kFirstSounds)
        for (const Sound& sound : all)
            if (sound.name == name) files.soundsFirst.push_back(sound.path);
    return files;
}
