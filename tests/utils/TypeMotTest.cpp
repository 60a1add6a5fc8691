/*
 * Tests TypeMot::de, which looks a word kind up by name. Each of the three names gives a kind with
 * its letter and hole colours, and with liste(true) and liste(false) returning the very lexicon
 * constants. Any other name gives null.
 */
#include <gtest/gtest.h>

#include "utils/TypeMot.h"

TEST(TypeMot, EachKindByNameWithItsColoursAndItsLists) {
    struct Row {
        const char* nom;
        std::uint32_t lettre, trou;
        const Constants::WordList* bons;
        const Constants::WordList* mauvais;
    };
    const Row rows[] = {
        {"nom", 0x8B2E8A, 0xD5B9D5, &Constants::bonLexiqueNoms, &Constants::mauvaisLexiqueNoms},
        {"verbe", 0x2C6223, 0x78A371, &Constants::bonLexiqueVerbes, &Constants::mauvaisLexiqueVerbes},
        {"adjectif", 0x202F7C, 0x7983B4, &Constants::bonLexiqueAdjectifs, &Constants::mauvaisLexiqueAdjectifs},
    };
    for (const Row& row : rows) {
        const TypeMot* type = TypeMot::de(row.nom);
        ASSERT_NE(type, nullptr) << row.nom;
        EXPECT_EQ(type->couleurLettre, row.lettre) << row.nom;
        EXPECT_EQ(type->couleurTrou, row.trou) << row.nom;
        // The addresses are compared, so liste must return the constant itself and not an equal
        // copy.
        EXPECT_EQ(&type->liste(true), row.bons) << row.nom;
        EXPECT_EQ(&type->liste(false), row.mauvais) << row.nom;
    }
}

TEST(TypeMot, AnyOtherNameIsNoKind) {
    // The lookup is exact: a different case ("Nom"), a plural or the empty string finds nothing.
    for (const char* nom : {"adverbe", "", "Nom", "noms"}) EXPECT_EQ(TypeMot::de(nom), nullptr) << nom;
}
