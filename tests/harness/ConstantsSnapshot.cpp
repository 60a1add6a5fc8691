/*
 * Copies each global Constants field into a member when constructed, and restore() writes every
 * copy back, field for field in the same order. Both lists name the same sixteen fields, and a
 * Constants field missing from them is not put back between tests.
 */
#include "harness/ConstantsSnapshot.h"

// The juggler members are shared_ptr copies, so the snapshot keeps those jugglers alive and
// restore() brings back the same objects, not their state as it was.
ConstantsSnapshot::ConstantsSnapshot()
    : mScore(Constants::score),
      mPage(Constants::page),
      mPause(Constants::pause),
      mJuggler(Constants::_juggler),
      mJugglerPause(Constants::_jugglerPause),
      mTick(Constants::tick),
      mOpposant(Constants::opposant),
      mOpposantGenre(Constants::opposantGenre),
      mFondFee(Constants::fondFee),
      mScoreMin(Constants::scoreMin),
      mBonLexiqueVerbes(Constants::bonLexiqueVerbes),
      mMauvaisLexiqueVerbes(Constants::mauvaisLexiqueVerbes),
      mBonLexiqueNoms(Constants::bonLexiqueNoms),
      mMauvaisLexiqueNoms(Constants::mauvaisLexiqueNoms),
      mBonLexiqueAdjectifs(Constants::bonLexiqueAdjectifs),
      mMauvaisLexiqueAdjectifs(Constants::mauvaisLexiqueAdjectifs) {}

// Being const, restoring leaves the snapshot unchanged, so the same snapshot can be restored after
// every test.
void ConstantsSnapshot::restore() const {
    Constants::score = mScore;
    Constants::page = mPage;
    Constants::pause = mPause;
    Constants::_juggler = mJuggler;
    Constants::_jugglerPause = mJugglerPause;
    Constants::tick = mTick;
    Constants::opposant = mOpposant;
    Constants::opposantGenre = mOpposantGenre;
    Constants::fondFee = mFondFee;
    Constants::scoreMin = mScoreMin;
    Constants::bonLexiqueVerbes = mBonLexiqueVerbes;
    Constants::mauvaisLexiqueVerbes = mMauvaisLexiqueVerbes;
    Constants::bonLexiqueNoms = mBonLexiqueNoms;
    Constants::mauvaisLexiqueNoms = mMauvaisLexiqueNoms;
    Constants::bonLexiqueAdjectifs = mBonLexiqueAdjectifs;
    Constants::mauvaisLexiqueAdjectifs = mMauvaisLexiqueAdjectifs;
}
