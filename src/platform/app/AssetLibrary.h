#pragma once
#include <string>

// A named set of asset files under a root folder. Files are read on request by Assets.
class AssetLibrary {
public:
    AssetLibrary(std::string name, std::string rootPath) : mName(std::move(name)), mRootPath(std::move(rootPath)) {}
    const std::string& name() const { return mName; }
    const std::string& rootPath() const { return mRootPath; }

private:
    std::string mName;
    std::string mRootPath;
};
