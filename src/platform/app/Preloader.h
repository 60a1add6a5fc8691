#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/app/AssetPrefetch.h"
#include "platform/events/Signal.h"

class AssetLibrary;

// Makes the asset libraries ready before the game starts. Loading registers the libraries and
// starts decoding the pictures and sounds they list as preloaded on worker threads, unless a
// prefetch of the same folder is already under way; onComplete runs on the next turn of the event loop, never inside
// load(), and a read of a file still being decoded waits for it. Hold the preloader in a
// shared_ptr.
class Preloader : public std::enable_shared_from_this<Preloader> {
public:
    Signal onComplete;

    void addLibrary(std::shared_ptr<AssetLibrary> library);
    void addLibraryName(const std::string& name);
    void load();
    bool complete() const { return mComplete; }

private:
    std::vector<std::shared_ptr<AssetLibrary>> mLibraries;
    std::vector<std::string> mLibraryNames;
    bool mComplete = false;
    std::unique_ptr<AssetPrefetch> mPrefetch;  // null when one was already under way
};
