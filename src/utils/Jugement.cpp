/*
 * A dropped word is good when its decoded label appears exactly in the good list of its own kind.
 */
#include "utils/Jugement.h"

#include <algorithm>

#include "platform/lang/Utf8.h"
#include "utils/TypeMot.h"

bool Jugement::bon(const std::string& etiquette, const TypeMot* type) {
    // This covers a null kind and a list that Constants has not created yet.
    if (!type || !*type->bons) return false;
    // The lists hold one byte per character.
    const std::string mot = Utf8::decode(etiquette);
    const auto& bons = **type->bons;
    return std::find(bons.begin(), bons.end(), mot) != bons.end();
}
