#include "app/ManifestResources.h"

#include <initializer_list>

#include "platform/app/AppConfig.h"
#include "app/AssetFiles.h"
#include "platform/app/LibraryRegistry.h"
#include "platform/app/Sys.h"
#include "platform/render/Font.h"

std::vector<std::shared_ptr<AssetLibrary>> ManifestResources::preloadLibraries;
std::vector<std::string> ManifestResources::preloadLibraryNames;

namespace {
struct EmbeddedFont {
    const char* fontName;
    const char* file;
};

// In registration order. The Quicksand twins bind the same file under the same name twice;
// the two "Intro" fonts are registered although no text uses them.
constexpr EmbeddedFont kFonts[] = {
    {"Intro ", "assets/fonts/Intro.otf"},
    {"Intro", "assets/fonts/Intro.ttf"},
    {"Quicksand Bold", "assets/fonts/Quicksand-Bold.ttf"},
    {"Quicksand Regular", "assets/fonts/Quicksand-Regular.ttf"},
    {"Quicksand Regular", "assets/fonts/Quicksand-Regular.ttf"},
    {"Quicksand Bold", "assets/fonts/Quicksand-Bold.ttf"},
};
}  // namespace

void ManifestResources::checkFonts() {
    // Every text of the book is drawn with these two: stop rather than show pages without words.
    for (const char* drawnWith : {"Quicksand Bold", "Quicksand Regular"}) Font::require(drawnWith);
}

std::string ManifestResources::rootPath(const AppConfig& config) {
    return config.rootPath.value_or(Sys::programDirectory());
}

void ManifestResources::init(const AppConfig& config) {
    preloadLibraries.clear();
    preloadLibraryNames.clear();

    const std::string rootPath = ManifestResources::rootPath(config);
    LibraryRegistry::defaultRootPath = rootPath;

    for (const auto& font : kFonts) Font::registerFont(font.fontName, rootPath + font.file);

    LibraryRegistry::libraryPaths["default"] = rootPath + "manifest/default.json";
    LibraryRegistry::libraryFiles["default"] = AssetFiles::decoded().paths;
    if (auto library = LibraryRegistry::getLibrary("default")) {
        preloadLibraries.push_back(library);
    } else {
        preloadLibraryNames.push_back("default");
    }
}
