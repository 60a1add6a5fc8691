/*
 * Builds an atlas from a texture and its XML description. Each SubTexture is checked in turn, and
 * the first bad one throws std::invalid_argument with its name and line in the message. Valid
 * regions become child textures through Texture::fromTexture. They are kept in a name-sorted map
 * that serves single lookups and prefix walks.
 */
#include "platform/textures/TextureAtlas.h"

#include <cmath>
#include <stdexcept>

#include "platform/lang/Xml.h"
#include "platform/textures/Texture.h"

namespace {

std::string numberText(double value) {
    std::string text = std::to_string(value);
    // Drops the trailing zeros left by std::to_string's six decimals, then a bare point: 0.5 reads
    // 0.5, and 2 reads 2 rather than 2.000000.
    text.erase(text.find_last_not_of('0') + 1);
    if (text.ends_with('.')) text.pop_back();
    return text;
}

// A finite, non-negative number written whole in the attribute.
double numberAttribute(const Xml& element, const std::string& name, const std::string& region) {
    std::optional<std::string> value = element.get(name);
    if (!value) throw std::invalid_argument(region + " has no " + name);
    double number = NAN;
    try {
        std::size_t used = 0;
        // On text it cannot read, stod throws invalid_argument or out_of_range, both logic_errors.
        // Those cases, and a partly read value such as "12px", leave NaN, so one finite-check
        // reports all three.
        number = std::stod(*value, &used);
        if (used != value->size()) number = NAN;
    } catch (const std::logic_error&) {
    }
    if (!std::isfinite(number)) throw std::invalid_argument(region + ": " + name + " \"" + *value + "\" is not a finite number");
    if (number < 0) throw std::invalid_argument(region + ": " + name + " \"" + *value + "\" is negative");
    return number;
}

}  // namespace

TextureAtlas::TextureAtlas(std::shared_ptr<Texture> texture, const Xml& description) : mTexture(std::move(texture)) {
    if (!mTexture) throw std::invalid_argument("TextureAtlas: null texture");
    if (description.nodeType() != XmlType::Element || description.nodeName() != "TextureAtlas")
        throw std::invalid_argument("the atlas description is not a TextureAtlas element");
    // Bounds are checked against the texture's size in points, which is also its pixel size at
    // scale 1.
    const double sheetWidth = mTexture->width();
    const double sheetHeight = mTexture->height();
    for (const Xml& sub : description.elements()) {
        // Every message names the element's line, so a bad entry can be found in the description.
        const std::string line = "line " + std::to_string(sub.line());
        if (sub.nodeName() != "SubTexture")
            throw std::invalid_argument("<" + sub.nodeName() + "> on " + line + " is not a SubTexture");
        std::optional<std::string> name = sub.get("name");
        if (!name) throw std::invalid_argument("SubTexture on " + line + " has no name");
        const std::string region = "SubTexture \"" + *name + "\" on " + line;
        Rectangle area(numberAttribute(sub, "x", region), numberAttribute(sub, "y", region),
                       numberAttribute(sub, "width", region), numberAttribute(sub, "height", region));
        // A region less than a pixel across draws nothing: whatever shows it would vanish.
        if (area.width < 1 || area.height < 1)
            throw std::invalid_argument(region + ": " + numberText(area.width) + " x " + numberText(area.height) +
                                        " pixels, too small to show");
        if (area.x + area.width > sheetWidth || area.y + area.height > sheetHeight)
            throw std::invalid_argument(region + " lies outside the sheet (" + numberText(sheetWidth) + " x " +
                                        numberText(sheetHeight) + " pixels)");
        // For a repeated name, emplace leaves the first region in place and reports false, so a
        // duplicate throws instead of silently replacing it.
        if (!mRegions.emplace(*name, Texture::fromTexture(mTexture, area)).second)
            throw std::invalid_argument(region + ": an earlier SubTexture has that name");
    }
}

std::shared_ptr<Texture> TextureAtlas::getTexture(const std::string& name) const {
    auto it = mRegions.find(name);
    return it == mRegions.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<Texture>> TextureAtlas::getTextures(const std::string& prefix) const {
    std::vector<std::shared_ptr<Texture>> result;
    // Prefix matches sit together from lower_bound on in the sorted map; the walk ends at the
    // first name without the prefix.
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
