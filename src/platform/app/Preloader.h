#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/Signal.h"

class AssetLibrary;

// Makes the asset libraries ready before the game starts. Asset files are read from disk when
// asked for, so loading only registers the libraries; onComplete then runs on the next turn
// of the event loop, never inside load(). Hold the preloader in a shared_ptr.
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
};
