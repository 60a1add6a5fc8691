/*
 * Checks GenreOpposant's table of opponent types. de() maps each exact name to its entry in kTous,
 * and each entry carries whether the type is feminine, its minimum score, and the mapping from an
 * opponent's index to its variant.
 */
#include <gtest/gtest.h>

#include "utils/GenreOpposant.h"

// The opponents file holds four of each type, fairies first: each type's indexes give the
// variants 1 to 4.
TEST(GenreOpposant, EachTypeByNameWithItsRankItsVariantsAndItsRules) {
    struct Row {
        const char* nom;
        GenreOpposant::Type type;
        int premier;
        bool feminin;
        int scoreMin;
    };
    // Each row: name, type, index of the type's first opponent, feminine flag, minimum score.
    const Row rows[] = {
        {"fee", GenreOpposant::Fee, 0, true, 5},
        {"ogre", GenreOpposant::Ogre, 4, false, 4},
        {"dragon", GenreOpposant::Dragon, 8, false, 7},
        {"sorciere", GenreOpposant::Sorciere, 12, true, 6},
    };
    for (const Row& row : rows) {
        const GenreOpposant* genre = GenreOpposant::de(row.nom);
        ASSERT_NE(genre, nullptr) << row.nom;
        EXPECT_EQ(genre, &GenreOpposant::kTous[row.type]) << row.nom;
        EXPECT_EQ(genre->feminin, row.feminin) << row.nom;
        EXPECT_EQ(genre->scoreMin, row.scoreMin) << row.nom;
        // The indexes premier to premier+3 give variants 1 to 4; for example, ogre indexes 4 to 7
        // give 1 to 4.
        for (int variante = 1; variante <= 4; ++variante)
            EXPECT_EQ(genre->variante(row.premier + variante - 1), variante) << row.nom;
    }
}

TEST(GenreOpposant, AnyOtherNameIsNoType) {
    // Matching is exact and case-sensitive: capitals, plurals, the empty name and other spellings
    // all give null.
    for (const char* nom : {"null", "", "Fee", "sorcière", "fees"}) EXPECT_EQ(GenreOpposant::de(nom), nullptr) << nom;
}
