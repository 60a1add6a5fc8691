#pragma once
#include <array>
#include <string>

// What the game knows of each type of opponent. Its rank among the four is also the place of
// its opponents in the opponents file (four of each, fairies first) and the `type` of the pages.
class GenreOpposant {
public:
    enum Type : int { Fee, Ogre, Dragon, Sorciere };

    // Opponents of each type in the opponents file.
    static constexpr int kParType = 4;

    Type type;
    const char* nom;  // as in the opponents file and Constants::opposantGenre
    bool feminin;     // its word lists and its poem take the feminine
    int scoreMin;     // good words that charm it

    // The four types, in the order of their ranks.
    static const std::array<GenreOpposant, 4> kTous;

    // The type of that name; null for another name ("null" before the first opponent is drawn).
    static const GenreOpposant* de(const std::string& nom);

    // Its first opponent's index in the opponents file.
    int premier() const { return type * kParType; }
    // The picture variant, 1 to 4, of its opponent at that index of the opponents file.
    int variante(int opposant) const { return opposant - premier() + 1; }
};
