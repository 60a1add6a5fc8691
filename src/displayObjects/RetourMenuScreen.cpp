/*
 * Builds the leave panel: the question text, then a "oui" button beside the inherited close
 * button, which becomes "non".
 */
#include "displayObjects/RetourMenuScreen.h"

#include "platform/display/Button.h"
#include "displayObjects/BoutonTexte.h"

namespace {
// Straight apostrophes in this one.
const char* const kTexteRetour =
    "L'ogre, le dragon, la fée ou la sorcière ont encore une grosse envie de poésie.\n\n"
    "Mais est-ce que Tavrolin repartira pour l'aventure ?\n\n"
    "Ré-ouvrir le grand livre des contes pour affronter les monstres et tenter de les amadouer par les mots doux "
    "dont ils raffolent ; c'est un jeu dangereux.\n\n"
    "Alors, prêt pour une nouvelle partie de verbolune ?";
}  // namespace

RetourMenuScreen::RetourMenuScreen() {
    ecrireTexte(kTexteRetour);
    boutonMenu = BoutonTexte::creer("oui", "boutonRetourMenu");
    UI->addChild(boutonMenu);
    // "oui" and "non" stand 200 apart on the close button's line.
    boutonMenu->setX(bouton->x());
    // Both buttons start on the close button's spot, so the pair stays centred where the close
    // button stood.
    boutonMenu->setY(bouton->y());
    bouton->setX(bouton->x() + 100);
    // A close button at x 0 ends at 100 and "oui" at -100.
    boutonMenu->setX(boutonMenu->x() - 100);
    bouton->setText("non");
}
