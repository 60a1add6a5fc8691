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
    // The folder the asset paths are relative to: the configuration's, or the program's own.
    static std::string rootPath(const AppConfig& config);
};
