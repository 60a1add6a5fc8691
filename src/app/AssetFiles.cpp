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

std::string numbered(int number) {
    std::string digits = std::to_string(number);
    return std::string(3 - digits.size(), '0') + digits;
}

}  // namespace

std::string AssetFiles::sheetPicture(const std::string& sheet) { return "assets/textures/" + sheet + ".png"; }

std::vector<AssetFiles::Sound> AssetFiles::sounds() {
    std::vector<Sound> sounds;
    for (const auto& family : kSoundFamilies)
        for (int number = 1; number <= family.count; ++number)
            sounds.push_back({std::string(family.name) + "_" + std::to_string(number - 1),
                              std::string("assets/audio/") + family.file + "-" + numbered(number) + ".ogg"});
    sounds.push_back({"son_bouton", "assets/audio/ui click.ogg"});
    for (const char* type : kAmbiances)
        sounds.push_back({std::string("ambiance_") + type, std::string("assets/audio/ambiance loc-") + type + ".ogg"});
    return sounds;
}

std::vector<std::string> AssetFiles::decoded() {
    std::vector<std::string> files = {sheetPicture("atlas01"), sheetPicture("atlas02")};
    for (const Sound& sound : sounds()) files.push_back(sound.path);
    return files;
}
