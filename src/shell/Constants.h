#pragma once
#include <memory>
#include <string>
#include <vector>

class Juggler;

// The global game state: one set of fields for the whole run, read and written by name.
class Constants {
public:
    using WordList = std::shared_ptr<std::vector<std::string>>;

    static constexpr int GameWidth = 1400;
    static constexpr int GameHeight = 1080;
    static constexpr int CenterX = GameWidth / 2;
    static constexpr int CenterY = GameHeight / 2;
    static int score;
    static int page;
    static bool pause;
    static std::shared_ptr<Juggler> _juggler;
    static std::shared_ptr<Juggler> _jugglerPause;
    static int tick;
    static int opposant;
    static std::string opposantGenre;
    static int fondFee;
    static int scoreMin;
    // Words of one byte per character; null until the first opponent is chosen.
    static WordList bonLexiqueVerbes;
    static WordList mauvaisLexiqueVerbes;
    static WordList bonLexiqueNoms;
    static WordList mauvaisLexiqueNoms;
    static WordList bonLexiqueAdjectifs;
    static WordList mauvaisLexiqueAdjectifs;
};
