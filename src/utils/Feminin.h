#pragma once
#include <string>

// The poem's fixed text as the fairy and the witch hear it.
class Feminin {
public:
    // "le" → "la", "du" → "de la", "Ton" → "Ta", "un" → "une", in this order, every
    // occurrence, inside words too: the stanzas are written so that only the article before
    // a noun hole is touched.
    static std::string reecrit(const std::string& texte);
};
