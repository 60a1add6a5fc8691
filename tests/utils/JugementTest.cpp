/*
 * Checks Jugement::bon, which judges a hero's label good only when the good list of the word's own
 * kind holds that whole word. Each row builds noun and verb TypeMot entries from its lists and
 * picks the one named by the row's kind, or null for an unknown kind. The rows show that a good
 * list outweighs the bad one, and that empty or missing lists judge the word bad.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/lang/Utf8.h"
#include "utils/Jugement.h"
#include "utils/TypeMot.h"

namespace {

using Words = std::vector<std::string>;

// A list of UTF-8 words, held in the one-byte form the game compares; null stands for a list
// not made yet.
Constants::WordList liste(const std::optional<Words>& words) {
    // nullopt yields a null list, which stands for lists not made yet.
    if (!words) return nullptr;
    auto out = std::make_shared<Words>();
    // Each word is converted through Utf8::decode to the one-byte form the game compares.
    for (const std::string& word : *words) out->push_back(Utf8::decode(word));
    return out;
}

struct Row {
    const char* cas;
    std::string etiquette;  // UTF-8, as the hero's label shows it
    const char* type;       // the word's own kind
    std::optional<Words> bonsNoms, mauvaisNoms, bonsVerbes;
    bool bon;
};

const Row kRows[] = {
    {"good noun", "lune", "nom", Words{"lune"}, Words{"loup"}, Words{}, true},
    {"bad noun", "loup", "nom", Words{"lune"}, Words{"loup"}, Words{}, false},
    {"good only for another kind", "lune", "nom", Words{}, Words{}, Words{"lune"}, false},
    {"in the good and the bad list", "doux", "nom", Words{"doux"}, Words{"doux"}, Words{}, true},
    {"twice in the good list", "chanter", "verbe", Words{}, Words{}, Words{"chanter", "chanter"}, true},
    {"accented: five letters, six bytes", "for\xC3\xAAt", "nom", Words{"for\xC3\xAAt"}, Words{}, Words{}, true},
    {"prefix of a good word", "chant", "verbe", Words{}, Words{}, Words{"chanter"}, false},
    {"good word and more", "lunes", "nom", Words{"lune"}, Words{}, Words{}, false},
    {"empty good list", "lune", "nom", Words{}, Words{"lune"}, Words{}, false},
    {"no lists yet", "lune", "nom", std::nullopt, std::nullopt, std::nullopt, false},
    {"unknown kind", "lune", "adverbe", Words{"lune"}, Words{}, Words{"lune"}, false},
};

TEST(Jugement, AWordIsGoodWhenTheGoodListOfItsOwnKindHoldsIt) {
    for (const Row& row : kRows) {
        Constants::WordList bonsNoms = liste(row.bonsNoms), mauvaisNoms = liste(row.mauvaisNoms);
        Constants::WordList bonsVerbes = liste(row.bonsVerbes), mauvaisVerbes;
        // Each TypeMot holds the addresses of list variables that live until the end of this
        // iteration.
        const TypeMot noms{"nom", 0, 0, &bonsNoms, &mauvaisNoms};
        const TypeMot verbes{"verbe", 0, 0, &bonsVerbes, &mauvaisVerbes};
        const std::string type = row.type;
        // An unknown kind yields a null sorte, which must judge the word bad.
        const TypeMot* sorte = type == noms.nom ? &noms : type == verbes.nom ? &verbes : nullptr;
        EXPECT_EQ(Jugement::bon(row.etiquette, sorte), row.bon) << row.cas;
    }
}

}  // namespace
