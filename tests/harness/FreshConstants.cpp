#include "harness/FreshConstants.h"

#include <gtest/gtest.h>

#include "shell/Constants.h"

namespace {

struct Values {
    int score = Constants::score;
    int page = Constants::page;
    bool pause = Constants::pause;
    std::shared_ptr<Juggler> juggler = Constants::_juggler;
    std::shared_ptr<Juggler> jugglerPause = Constants::_jugglerPause;
    int tick = Constants::tick;
    int opposant = Constants::opposant;
    std::string opposantGenre = Constants::opposantGenre;
    int fondFee = Constants::fondFee;
    int scoreMin = Constants::scoreMin;
    Constants::WordList bonLexiqueVerbes = Constants::bonLexiqueVerbes;
    Constants::WordList mauvaisLexiqueVerbes = Constants::mauvaisLexiqueVerbes;
    Constants::WordList bonLexiqueNoms = Constants::bonLexiqueNoms;
    Constants::WordList mauvaisLexiqueNoms = Constants::mauvaisLexiqueNoms;
    Constants::WordList bonLexiqueAdjectifs = Constants::bonLexiqueAdjectifs;
    Constants::WordList mauvaisLexiqueAdjectifs = Constants::mauvaisLexiqueAdjectifs;

    void restore() const {
        Constants::score = score;
        Constants::page = page;
        Constants::pause = pause;
        Constants::_juggler = juggler;
        Constants::_jugglerPause = jugglerPause;
        Constants::tick = tick;
        Constants::opposant = opposant;
        Constants::opposantGenre = opposantGenre;
        Constants::fondFee = fondFee;
        Constants::scoreMin = scoreMin;
        Constants::bonLexiqueVerbes = bonLexiqueVerbes;
        Constants::mauvaisLexiqueVerbes = mauvaisLexiqueVerbes;
        Constants::bonLexiqueNoms = bonLexiqueNoms;
        Constants::mauvaisLexiqueNoms = mauvaisLexiqueNoms;
        Constants::bonLexiqueAdjectifs = bonLexiqueAdjectifs;
        Constants::mauvaisLexiqueAdjectifs = mauvaisLexiqueAdjectifs;
    }
};

Values& startValues() {
    static Values values;
    return values;
}

// Read once every static of the program is made and before the first test runs.
class StartValues : public ::testing::Environment {
public:
    void SetUp() override { startValues() = Values(); }
};

[[maybe_unused]] const ::testing::Environment* const kStartValues =
    ::testing::AddGlobalTestEnvironment(new StartValues);

}  // namespace

void restoreConstants() { startValues().restore(); }
