#pragma once
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/lang/Xml.h"

class Sound;
class Texture;
class TextureAtlas;

// Textures, atlases, XML elements and sounds by short name. Adding under a name already used
// for the same kind replaces the entry.
class AssetManager {
public:
    // Print one line per added asset, to sLog.
    bool verbose = false;
    // Where those lines go; null silences every store (the tests do).
    static std::ostream* sLog;

    void addTexture(const std::string& name, std::shared_ptr<Texture> texture);
    void addTextureAtlas(const std::string& name, std::shared_ptr<TextureAtlas> atlas);
    void addXml(const std::string& name, Xml xml);
    void addSound(const std::string& name, std::shared_ptr<Sound> sound);

    // A texture added under the name, else a region of that name from the atlases (taken in
    // the order of their names), else null.
    std::shared_ptr<Texture> getTexture(const std::string& name) const;
    // Every texture and atlas region whose name starts with prefix, ordered by name, each name
    // once (with the same precedence as getTexture).
    std::vector<std::shared_ptr<Texture>> getTextures(const std::string& prefix = "") const;
    std::vector<std::string> getTextureNames(const std::string& prefix = "") const;
    std::shared_ptr<TextureAtlas> getTextureAtlas(const std::string& name) const;
    std::optional<Xml> getXml(const std::string& name) const;
    std::shared_ptr<Sound> getSound(const std::string& name) const;

    int numTextures() const { return static_cast<int>(mTextures.size()); }
    int numTextureAtlases() const { return static_cast<int>(mAtlases.size()); }
    int numXmls() const { return static_cast<int>(mXmls.size()); }
    int numSounds() const { return static_cast<int>(mSounds.size()); }

private:
    void log(const std::string& kind, const std::string& name) const;
    std::map<std::string, std::shared_ptr<Texture>> mTextures;
    std::map<std::string, std::shared_ptr<TextureAtlas>> mAtlases;
    std::map<std::string, Xml> mXmls;
    std::map<std::string, std::shared_ptr<Sound>> mSounds;
};
