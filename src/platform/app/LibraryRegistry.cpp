/*
 * Holds the registry's static state: the root path, the name-to-path and name-to-files maps, and
 * the name-to-library map.
 */
#include "platform/app/LibraryRegistry.h"

#include "platform/app/AssetLibrary.h"

std::string LibraryRegistry::defaultRootPath;
std::map<std::string, std::string> LibraryRegistry::libraryPaths;
std::map<std::string, std::vector<std::string>> LibraryRegistry::libraryFiles;

// The map is built on first use, so it exists before any static initializer that registers a
// library.
static std::map<std::string, std::shared_ptr<AssetLibrary>>& libraries() {
    static std::map<std::string, std::shared_ptr<AssetLibrary>> registered;
    return registered;
}

std::shared_ptr<AssetLibrary> LibraryRegistry::getLibrary(const std::string& name) {
    auto found = libraries().find(name);
    return found == libraries().end() ? nullptr : found->second;
}

void LibraryRegistry::registerLibrary(const std::string& name, std::shared_ptr<AssetLibrary> library) {
    // Registering a name again replaces the earlier library.
    libraries()[name] = std::move(library);
}

void LibraryRegistry::clear() {
    libraries().clear();
    libraryPaths.clear();
    libraryFiles.clear();
}
