#pragma once
#include <string>

class TypeMot;

// The play loop's verdict on a word the hero drops into the poem.
class Jugement {
public:
    // The word, as its label shows it (UTF-8), is good when the good list of its own kind holds
    // it; the hole's kind plays no part. A word of no known kind, or before any list exists, is
    // not good.
    static bool bon(const std::string& etiquette, const TypeMot* type);
};
