#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

class AssetLibrary;

// Where asset files are found: paths given to Assets are relative to defaultRootPath.
class LibraryRegistry {
public:
    static std::string defaultRootPath;
    // Library name -> its manifest path (asset files are read straight from disk, so a library
    // needs no manifest to load).
    static std::map<std::string, std::string> libraryPaths;
    // Library name -> the files of it that the preloader decodes ahead (paths relative to
    // defaultRootPath); files not listed are read only when asked for.
    static std::map<std::string, std::vector<std::string>> libraryFiles;

    // The library registered under name, or null.
    static std::shared_ptr<AssetLibrary> getLibrary(const std::string& name);
    static void registerLibrary(const std::string& name, std::shared_ptr<AssetLibrary> library);
    // Forgets every library (tests).
    static void clear();
};
