#pragma once
#include <memory>
#include <string>

#include "shell/Constants.h"

// Every field of the game's global state (Constants) as it was when the snapshot was taken;
// restore() puts them all back.
class ConstantsSnapshot {
public:
    ConstantsSnapshot();
    void restore() const;

private:
    int mScore;
    int mPage;
    bool mPause;
    std::shared_ptr<Juggler> mJuggler;
    std::shared_ptr<Juggler> mJugglerPause;
    int mTick;
    int mOpposant;
    std::string mOpposantGenre;
    int mFondFee;
    int mScoreMin;
    Constants::WordList mBonLexiqueVerbes;
    Constants::WordList mMauvaisLexiqueVerbes;
    Constants::WordList mBonLexiqueNoms;
    Constants::WordList mMauvaisLexiqueNoms;
    Constants::WordList mBonLexiqueAdjectifs;
    Constants::WordList mMauvaisLexiqueAdjectifs;
};
