#include "app/Preloader.h"

#include "app/AssetLibrary.h"
#include "app/LibraryRegistry.h"
#include "app/OneShotTimer.h"

void Preloader::addLibrary(std::shared_ptr<AssetLibrary> library) { mLibraries.push_back(std::move(library)); }

void Preloader::addLibraryName(const std::string& name) { mLibraryNames.push_back(name); }

void Preloader::load() {
    for (const std::string& name : mLibraryNames) {
        if (!LibraryRegistry::getLibrary(name))
            LibraryRegistry::registerLibrary(name, std::make_shared<AssetLibrary>(name, LibraryRegistry::defaultRootPath));
    }
    for (const auto& library : mLibraries) LibraryRegistry::registerLibrary(library->name(), library);
    const AssetPrefetch* running = AssetPrefetch::current();
    if (!running || running->rootPath() != LibraryRegistry::defaultRootPath)
        mPrefetch = std::make_unique<AssetPrefetch>(LibraryRegistry::defaultRootPath);
    OneShotTimer::delay(Callback<>::weak(this,
                                         [](Preloader& self) {
                                             self.mComplete = true;
                                             self.onComplete.dispatch();
                                         }),
                        0);
}
