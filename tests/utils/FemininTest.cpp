#include <gtest/gtest.h>

#include "utils/Feminin.h"

// Plain substring replacements, inside words too and case-sensitive: these are the rewriting's
// known oddities, which the stanzas must avoid.
TEST(Feminin, RewritesEveryOccurrenceInOrder) {
    const std::pair<const char*, const char*> cases[] = {
        {"Ton c\xC5\x93ur est une fleur du matin", "Ta c\xC5\x93ur est unee flaur de la matin"},
        {"Le ton du chant", "Le ton de la chant"},
        {"belle", "bella"},
        {"lune", "lunee"},
        {"dune", "de lane"},
        {"Quand tu passes, le ", "Quand tu passes, la "},
        {"", ""},
    };
    for (const auto& [text, rewritten] : cases) EXPECT_EQ(Feminin::reecrit(text), rewritten) << text;
}
