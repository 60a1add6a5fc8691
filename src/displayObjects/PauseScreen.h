#pragma once
#include "displayObjects/SubScreen.h"

// The help panel: the rules of the game, with the picture "tuto02" lying in the empty band that
// the text's run of blank lines leaves in the middle of the panel.
class PauseScreen : public SubScreen {
public:
    PauseScreen();
};
