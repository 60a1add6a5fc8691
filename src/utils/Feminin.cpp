/*
 * Rewrites the poem's masculine articles as feminine ones by four plain substring replacements in
 * a fixed order.
 */
#include "utils/Feminin.h"

#include "platform/lang/StringTools.h"

std::string Feminin::reecrit(const std::string& texte) {
    std::string s = StringTools::replace(texte, "le", "la");
    s = StringTools::replace(s, "du", "de la");
    s = StringTools::replace(s, "Ton", "Ta");
    return StringTools::replace(s, "un", "une");
}
