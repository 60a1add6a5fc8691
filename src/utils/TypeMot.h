#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "shell/Constants.h"

// A word kind: the colour its letters take, the colour of the holes that ask for it, and the
// chapter's good and bad lists of its words.
class TypeMot {
public:
    const char* nom;  // "verbe", "adjectif" or "nom", as the stanza file and the pages name it
    std::uint32_t couleurLettre;
    std::uint32_t couleurTrou;
    const Constants::WordList* bons;
    const Constants::WordList* mauvais;

    // The three kinds, in the order a word source draws them.
    static const std::array<TypeMot, 3> kTous;

    // The kind of that name; null for another name.
    static const TypeMot* de(const std::string& nom);

    const Constants::WordList& liste(bool bon) const { return bon ? *bons : *mauvais; }
};
