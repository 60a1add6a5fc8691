#include "textures/TextureAtlas.h"

#include <stdexcept>

#include "lang/Xml.h"
#include "textures/Texture.h"

namespace {
double numberAttribute(const Xml& element, const std::string& name) {
    std::optional<std::string> value = element.get(name);
    if (!value) throw std::invalid_argument("TextureAtlas: SubTexture without " + name);
    try {
        std::size_t used = 0;
        double number = std::stod(*value, &used);
        if (used == value->size()) return number;
    } catch (const std::logic_error&) {
    }
    throw std::invalid_argument("TextureAtlas: bad " + name + " \"" + *value + "\"");
}
}  // namespace

TextureAtlas::TextureAtlas(std::shared_ptr<Texture> texture, const Xml& description) : mTexture(std::move(texture)) {
    if (!mTexture) throw std::invalid_argument("TextureAtlas: null texture");
    if (description.nodeType() != XmlType::Element || description.nodeName() != "TextureAtlas")
        throw std::invalid_argument("TextureAtlas: the description is not a TextureAtlas element");
    for (const Xml& sub : description.elementsNamed("SubTexture")) {
        std::optional<std::string> name = sub.get("name");
        if (!name) throw std::invalid_argument("TextureAtlas: SubTexture without name");
        Rectangle region(numberAttribute(sub, "x"), numberAttribute(sub, "y"), numberAttribute(sub, "width"),
                         numberAttribute(sub, "height"));
        mRegions[*name] = Texture::fromTexture(mTexture, region);
    }
}

std::shared_ptr<Texture> TextureAtlas::getTexture(const std::string& name) const {
    auto it = mRegions.find(name);
    return it == mRegions.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<Texture>> TextureAtlas::getTextures(const std::string& prefix) const {
    std::vector<std::shared_ptr<Texture>> result;
    for (auto it = mRegions.lower_bound(prefix); it != mRegions.end() && it->first.starts_with(prefix); ++it)
        result.push_back(it->second);
    return result;
}

std::vector<std::string> TextureAtlas::getNames(const std::string& prefix) const {
    std::vector<std::string> result;
    for (auto it = mRegions.lower_bound(prefix); it != mRegions.end() && it->first.starts_with(prefix); ++it)
        result.push_back(it->first);
    return result;
}
