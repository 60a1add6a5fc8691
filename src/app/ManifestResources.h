#pragma once
#include <memory>
#include <string>
#include <vector>

struct AppConfig;
class AssetLibrary;

// Where the assets lie, which fonts exist, and which asset libraries the preloader loads.
class ManifestResources {
public:
    static std::vector<std::shared_ptr<AssetLibrary>> preloadLibraries;
    static std::vector<std::string> preloadLibraryNames;

    static void init(const AppConfig& config);
    // Opens the fonts the book's texts are drawn with; throws std::runtime_error naming the
    // font and its file when one cannot draw French text.
    static void checkFonts();
    // The folder the asset paths are relative to: the configuration's, or the program's own.
    static std::string rootPath(const AppConfig& config);
};
