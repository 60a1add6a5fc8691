/*
 * The four opponent types in rank order, with the name, the feminine flag and the good words
 * needed; de finds one by exact name.
 */
#include "utils/GenreOpposant.h"

const std::array<GenreOpposant, 4> GenreOpposant::kTous = {{
    {Fee, "fee", true, 5},
    {Ogre, "ogre", false, 4},
    {Dragon, "dragon", false, 7},
    {Sorciere, "sorciere", true, 6},
}};

const GenreOpposant* GenreOpposant::de(const std::string& nom) {
    for (const GenreOpposant& genre : kTous)
        if (nom == genre.nom) return &genre;
    return nullptr;
}
