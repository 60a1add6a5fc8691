#pragma once
#include <map>
#include <memory>
#include <string>

class AssetLibrary;

// Where asset files are found: paths given to Assets are relative to defaultRootPath.
class LibraryRegistry {
public:
    static std::string defaultRootPath;
    // Library name -> its manifest path (asset files are read straight from disk, so a library
    // needs no manifest to load).
    static std::map<std::string, std::string> libraryPaths;

    // The library registered under name, or null.
    static std::shared_ptr<AssetLibrary> getLibrary(const std::string& name);
    static void registerLibrary(const std::string& name, std::shared_ptr<AssetLibrary> library);
    // Forgets every library (tests).
    static void clear();
};
