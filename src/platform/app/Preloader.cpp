/*
 * Registers the named and the given asset libraries, starts a prefetch of the files they list
 * unless one over the default root is already running, and marks completion one event-loop turn
 * later. The add calls must come before load(), which reads both lists once.
 */
#include "platform/app/Preloader.h"

#include "platform/app/AssetLibrary.h"
#include "platform/app/LibraryRegistry.h"
#include "platform/time/OneShotTimer.h"

void Preloader::addLibrary(std::shared_ptr<AssetLibrary> library) { mLibraries.push_back(std::move(library)); }

void Preloader::addLibraryName(const std::string& name) { mLibraryNames.push_back(name); }

void Preloader::load() {
    std::vector<std::string> names = mLibraryNames;
    for (const std::string& name : mLibraryNames) {
        // Only names with nothing registered get a fresh library over the default root, while
        // libraries passed in below always replace whatever is registered under their name.
        if (!LibraryRegistry::getLibrary(name))
            LibraryRegistry::registerLibrary(name, std::make_shared<AssetLibrary>(name, LibraryRegistry::defaultRootPath));
    }
    for (const auto& library : mLibraries) {
        LibraryRegistry::registerLibrary(library->name(), library);
        names.push_back(library->name());
    }
    const AssetPrefetch* running = AssetPrefetch::current();
    // A running prefetch over the default root already covers these files, so none is started;
    // when no listed files are found, mPrefetch also stays null.
    if (!running || running->rootPath() != LibraryRegistry::defaultRootPath) {
        std::vector<std::string> files;
        for (const std::string& name : names) {
            const auto listed = LibraryRegistry::libraryFiles.find(name);
            if (listed != LibraryRegistry::libraryFiles.end())
                files.insert(files.end(), listed->second.begin(), listed->second.end());
        }
        if (!files.empty()) mPrefetch = std::make_unique<AssetPrefetch>(LibraryRegistry::defaultRootPath, AssetPrefetch::Files{files, {}, {}});
    }
    // The zero delay defers completion past the end of load(), so onComplete listeners added right
    // after load() still hear it.
    OneShotTimer::delay(Callback<>::weak(this,
                                         [](Preloader& self) {
                                             self.mComplete = true;
                                             self.onComplete.dispatch();
                                         }),
                        0);
}
