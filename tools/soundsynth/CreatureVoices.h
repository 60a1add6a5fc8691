#pragma once
#include "Samples.h"

// What a word source says when it shows a new word, one voice per opponent.
class CreatureVoices {
public:
    static Samples birdChirps(int variant);
    static Samples skullClacks(int variant);
    static Samples dragonPuff(int variant);
    static Samples frogCroak(int variant);
};
