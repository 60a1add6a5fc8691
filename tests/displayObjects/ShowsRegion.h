#pragma once
#include <string>

#include "platform/display/Image.h"
#include "platform/textures/AssetManager.h"
#include "platform/textures/Texture.h"
#include "shell/Interface.h"

// The object is a picture of that region of the atlases.
inline bool showsRegion(const DisplayObject& object, const std::string& region) {
    const auto* image = dynamic_cast<const Image*>(&object);
    const auto expected = Interface::assets()->getTexture(region);
    return image && expected && &image->texture()->root() == &expected->root() &&
           image->texture()->region() == expected->region();
}
