/*
 * Fills the help panel with the rules text through ecrireTexte, then lays the picture "tuto02" on
 * the panel.
 */
#include "displayObjects/PauseScreen.h"

#include "platform/display/Image.h"
#include "shell/Interface.h"

namespace {
// Twelve line feeds leave the band where the picture lies.
const char* const kTexteAide =
    "Tavrolin doit attraper les mots qui apparaissent aux pieds de l’ogre, de la fée, du dragon ou de la sorcière "
    "et les glisser dans le poème qui attend sur la page de gauche !"
    "\n\n\n\n\n\n\n\n\n\n\n\n"
    "Attention, chaque « méchant » a ses préférences… certains préfèrent entendre une lettre ou une syllabe "
    "particulièrement douce à leurs oreilles, d’autres n’aiment que les mots courts…";
}  // namespace

PauseScreen::PauseScreen() {
    ecrireTexte(kTexteAide);
    auto image = Interface::image("tuto02");
    image->alignPivot();
    // UI's origin is the centre of the panel picture, and the text is centred there too, so y 0
    // puts the picture in the middle of the text's blank band.
    image->setY(0);
    UI->addChild(image);
}
