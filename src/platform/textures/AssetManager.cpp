/*
 * Keeps one name-sorted map per asset kind. Textures are looked up first among those added
 * directly, then among the atlases' regions. Prefix queries merge both sources into one sorted
 * list that holds each name once.
 */
#include "platform/textures/AssetManager.h"

#include <iostream>

#include "platform/textures/Texture.h"
#include "platform/textures/TextureAtlas.h"

std::ostream* AssetManager::sLog = &std::cout;

void AssetManager::log(const std::string& kind, const std::string& name) const {
    if (verbose && sLog) *sLog << "[AssetManager] added " << kind << " '" << name << "'" << std::endl;
}

void AssetManager::addTexture(const std::string& name, std::shared_ptr<Texture> texture) {
    mTextures[name] = std::move(texture);
    log("texture", name);
}

void AssetManager::addTextureAtlas(const std::string& name, std::shared_ptr<TextureAtlas> atlas) {
    mAtlases[name] = std::move(atlas);
    log("texture atlas", name);
}

void AssetManager::addXml(const std::string& name, Xml xml) {
    // insert_or_assign replaces an entry without first default-constructing an Xml, which
    // operator[] would need.
    mXmls.insert_or_assign(name, std::move(xml));
    log("XML", name);
}

void AssetManager::addSound(const std::string& name, std::shared_ptr<Sound> sound) {
    mSounds[name] = std::move(sound);
    log("sound", name);
}

std::shared_ptr<Texture> AssetManager::getTexture(const std::string& name) const {
    auto it = mTextures.find(name);
    if (it != mTextures.end()) return it->second;
    // The first atlas in name order that holds the region wins; a directly added texture of the
    // same name hides them all.
    for (const auto& [atlasName, atlas] : mAtlases)
        if (auto texture = atlas->getTexture(name)) return texture;
    return nullptr;
}

std::vector<std::string> AssetManager::getTextureNames(const std::string& prefix) const {
    std::map<std::string, bool> names;  // ordered, each name once
    // Names sharing a prefix sit together in the sorted map starting at lower_bound, so the walk
    // stops at the first name without it; an empty prefix takes every name.
    for (auto it = mTextures.lower_bound(prefix); it != mTextures.end() && it->first.starts_with(prefix); ++it)
        names[it->first] = true;
    for (const auto& [atlasName, atlas] : mAtlases)
        for (const std::string& name : atlas->getNames(prefix)) names[name] = true;
    std::vector<std::string> result;
    for (const auto& [name, unused] : names) result.push_back(name);
    return result;
}

std::vector<std::shared_ptr<Texture>> AssetManager::getTextures(const std::string& prefix) const {
    std::vector<std::shared_ptr<Texture>> result;
    // Resolving each name through getTexture keeps its precedence: a name both added directly and
    // found in an atlas yields the added texture.
    for (const std::string& name : getTextureNames(prefix)) result.push_back(getTexture(name));
    return result;
}

std::shared_ptr<TextureAtlas> AssetManager::getTextureAtlas(const std::string& name) const {
    auto it = mAtlases.find(name);
    return it == mAtlases.end() ? nullptr : it->second;
}

std::optional<Xml> AssetManager::getXml(const std::string& name) const {
    auto it = mXmls.find(name);
    if (it == mXmls.end()) return std::nullopt;
    return it->second;
}

std::shared_ptr<Sound> AssetManager::getSound(const std::string& name) const {
    auto it = mSounds.find(name);
    return it == mSounds.end() ? nullptr : it->second;
}
