#pragma once
#include <string>
#include <vector>

class AssetManager;

// Every atlas region the game fetches by a fixed name, checked once when the assets are
// registered, so that a damaged atlas stops the start with a message instead of showing a
// blank page or crashing later. A module that fetches a region by name adds it to the list in
// RequiredRegions.cpp; an entry ending in '*' asks for at least one region whose name starts
// with what comes before it (frames fetched as a list by prefix).
class RequiredRegions {
public:
    static const std::vector<std::string>& names();
    // The entries of names() that the store does not answer, in list order.
    static std::vector<std::string> missingIn(const AssetManager& assets);
};
