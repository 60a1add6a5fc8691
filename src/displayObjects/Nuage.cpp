/*
 * Only hands the texture to Image; the sway's phase starts at 0.
 */
#include "displayObjects/Nuage.h"

Nuage::Nuage(std::shared_ptr<Texture> texture) : Image(std::move(texture)) {}
