// The atlas description reader: any description either is refused with std::invalid_argument
// (or XmlError) or gives regions that all lie inside the sheet, with finite sizes.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/lang/Xml.h"
#include "platform/textures/Texture.h"
#include "platform/textures/TextureAtlas.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto sheet = Texture::empty(2048, 1024);
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const std::optional<Xml> description = Xml::parse(text).firstElement();
        if (!description) return 0;
        const TextureAtlas atlas(sheet, *description);
        for (const auto& region : atlas.getTextures()) {
            const Rectangle& r = region->region();
            if (!std::isfinite(r.x + r.y + r.width + r.height) || r.x < 0 || r.y < 0 || r.width < 0 ||
                r.height < 0 || r.right() > 2048 || r.bottom() > 1024)
                std::abort();
        }
    } catch (const std::invalid_argument&) {
    } catch (const XmlError&) {
    }
    return 0;
}
