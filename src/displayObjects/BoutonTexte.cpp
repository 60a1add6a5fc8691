/*
 * Builds a single word button from the store's "boutonBG" texture, setting its name, the book's
 * font, size and ink colour, and centring its pivot, so callers only place it and listen for
 * touches.
 */
#include "displayObjects/BoutonTexte.h"

#include "platform/display/Button.h"
#include "platform/display/Image.h"
#include "shell/Interface.h"
#include "platform/textures/AssetManager.h"

std::shared_ptr<Button> BoutonTexte::creer(const std::string& label, const std::string& name) {
    auto bouton = std::make_shared<Button>(Interface::assets()->getTexture("boutonBG"), label);
    bouton->setName(name);
    bouton->setFontName("Quicksand Bold");
    bouton->setFontSize(45);
    bouton->upStateImage()->setAlpha(0);
    bouton->setFontColor(0x23203D);  // the book's ink
    bouton->alignPivot();
    bouton->setUseHandCursor(false);
    return bouton;
}
