#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

class Texture;
class Xml;

// Named regions of one texture, read from an element "TextureAtlas" whose "SubTexture" children
// carry name, x, y, width and height (frame attributes are ignored). The description is checked
// whole: another root or child element, a missing attribute, a number that is not finite or is
// negative, a region reaching outside the texture, or a name used twice throws
// std::invalid_argument naming the region and its line.
class TextureAtlas {
public:
    TextureAtlas(std::shared_ptr<Texture> texture, const Xml& description);

    const std::shared_ptr<Texture>& texture() const { return mTexture; }
    // Null for an unknown name.
    std::shared_ptr<Texture> getTexture(const std::string& name) const;
    // Regions whose name starts with prefix, ordered by name.
    std::vector<std::shared_ptr<Texture>> getTextures(const std::string& prefix = "") const;
    std::vector<std::string> getNames(const std::string& prefix = "") const;

private:
    std::shared_ptr<Texture> mTexture;
    std::map<std::string, std::shared_ptr<Texture>> mRegions;
};
