#pragma once
#include <memory>

#include "displayObjects/SubScreen.h"

// The leave panel: asks whether to start a new game. "oui" leaves the book, "non" (the close
// button) closes the panel.
class RetourMenuScreen : public SubScreen {
public:
    RetourMenuScreen();

    std::shared_ptr<Button> boutonMenu;  // "oui": "boutonRetourMenu"
};
