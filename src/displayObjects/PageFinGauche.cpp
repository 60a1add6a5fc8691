/*
 * Builds the left page's texts once. choisirTextes picks the title, body, button label and button
 * name from the mode and the outcome. The constructor then lays out the title, the centred text,
 * the button and, on the result spread only, the logo. Endings are found by the current opponent's
 * type in two tables of four. An unknown type leaves the body empty; the title is then also empty
 * on a loss, or "Gagné !!!" on a win. A mode other than "intro" or "fin" sets no strings.
 */
#include "displayObjects/PageFinGauche.h"

#include "platform/display/Button.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"
#include "displayObjects/BoutonTexte.h"
#include "displayObjects/PageGauche.h"
#include "shell/Constants.h"
#include "shell/Interface.h"
#include "platform/textures/AssetManager.h"
#include "utils/GenreOpposant.h"

namespace {
constexpr std::uint32_t kEncre = 0x23203D;

// One ending's title and text for one opponent type.
struct Fin {
    GenreOpposant::Type type;
    const char* titre;
    const char* texte;
};

const Fin kPerdu[] = {
    {GenreOpposant::Dragon, "Raté !",
     "Le dragon grogne et crache sa mauvaise humeur ! Pour midi, il mangera du pâté de Tavrolin à la sauce ronchon ! "
     "Tavrolin va se faire ratatiner.\n\nÀ moins que tu ne veuilles bien tenter un nouveau poème ?"},
    {GenreOpposant::Fee, "Catastrophe !",
     "Le verbolune n’a pas réussi à amadouer la fée !\nLa fée folle lève sa baguette magique pour transformer "
     "Tavrolin en escargot tout chaud ! Triste fin !\n\nÀ moins que tu ne veuilles recommencer ?"},
    {GenreOpposant::Ogre, "Dommage !",
     "Tavrolin n’a pas trouvé les mots qu’il faut...\nEt voilà Tavrolin dans la marmite de l’ogre affamé. Il fera "
     "un bon repas ce soir. Tout est fichu !\n\nÀ moins que tu ne veuilles recommencer ?"},
    {GenreOpposant::Sorciere, "Perdu !",
     "Le blabla d’amour fait flop !\nLa sorcière dit « Ouille ! » et met Tavrolin dans un bocal comme une "
     "grenouille. Tavrolin ne pourra dire que « Coa Coa » en attendant qu’un prince ou qu’une princesse passe et "
     "l’embrasse... Interminable attente…\n\nÀ moins que tu ne veuilles tenter à nouveau ta chance ?"},
};

const Fin kGagne[] = {
    {GenreOpposant::Dragon, "Merveilleux !",
     "Le dragon n’avait jamais entendu de si beaux compliments.\nIl voudrait que Tavrolin reste à ses côtés pour "
     "toujours mais Tavrolin n’a pas le temps et « pour toujours » ça dure trop longtemps. Bye Bye Dragon !"},
    {GenreOpposant::Fee, "Splendide !",
     "Tavrolin a su trouver les mots qui font danser le cœur d’une fée.\nHop ! Un baiser sur le bout du nez, c’est "
     "plus puissant qu’un coup de baguette magique ! Ça donne des forces pour continuer !"},
    {GenreOpposant::Ogre, "Bravo !",
     "L’ogre est charmé.\nLes compliments de Tavrolin l’ont rendu gentil et serviable ! Il salue Tavrolin et lui "
     "souhaite bonne chance pour la suite de son voyage."},
    {GenreOpposant::Sorciere, "Quel artiste !",
     " La sorcière est ravie.\nLes mots de Tavrolin l’ont tellement émue qu’elle en a oublié sa méchanceté. "
     "« Bonne route poète ! » qu’elle lui souhaite !"},
};

const char* const kIntro =
    "Tavrolin n’a peur de rien !\n\nTavrolin voyage de page en page dans le grand livre des contes plein de "
    "personnages désagréables et très féroces.\n\nTavrolin n’a pas d’autre arme que la parole !\n\nQuand "
    "l’adversaire surgit, Tavrolin doit lui servir un beau blabla ou... lui servir de casse-croûte, risquer de se "
    "faire ratatiner, transformer en crapaud ou bien pire encore : devenir un escargot tout chaud !\n\nPour sauver "
    "sa vie, Tavrolin doit trouver les mots dont le dragon ou l’ogre raffole, ceux qui amadouent la fée magicienne "
    "ou la sorcière et qui transforment le rictus mauvais en sourire radieux !";

// The ending of the current opponent's type; none for another type.
const Fin* trouve(const Fin (&fins)[4]) {
    // The type is looked up once; if it is unknown, the loop matches nothing and the result is
    // null. The first entry of the type wins.
    const GenreOpposant* genre = GenreOpposant::de(Constants::opposantGenre);
    for (const Fin& fin : fins)
        if (genre && genre->type == fin.type) return &fin;
    return nullptr;
}
}  // namespace

PageFinGauche::PageFinGauche(const std::string& mode) {
    auto page = PageGauche::pose(*this);
    // The picture's size is the page's size, so all the layout is measured from it.
    const double W = page->width(), H = page->height();

    // The logo is made in every mode but only added to the page for "fin".
    logo = Interface::image("pictoGagne");
    logo->alignPivot();
    logo->setX(W / 2);
    logo->setY(H / 4);

    // The chapter is lost only below the minimum. The outcome is computed in every mode but used
    // only for "fin".
    const bool perdu = Constants::score < Constants::scoreMin;
    choisirTextes(mode, perdu);
    // The lost logo keeps the size and pivot of the won one.
    if (mode == "fin" && perdu) logo->setTexture(Interface::assets()->getTexture("pictoPerdu"));

    titre = std::make_shared<TextField>(600, 500, titreString, "Quicksand Bold", 45, kEncre);
    titre->setHAlign("center");
    // The field shrinks to its text before the title is centred on its measured width: with W =
    // 800 and a 300-wide title, x is 250.
    titre->setAutoSize("bothDirections");
    titre->setX((W - titre->width()) / 2);
    titre->setY(50);

    texte = std::make_shared<TextField>(600, 500, texteString, "Quicksand Regular", 25, kEncre);
    texte->setHAlign("center");
    texte->setWidth(500);
    texte->setAutoSize("vertical");
    // The width is fixed and the height fitted first, so the pivot goes to the centre of the final
    // box, which then sits at the page's centre.
    texte->alignPivot();
    texte->setX(W / 2);
    texte->setY(H / 2);

    bouton = BoutonTexte::creer(boutonString, boutonName);
    bouton->setX(W / 2);
    // The button's centre sits 100 units above the page's bottom.
    bouton->setY(H - 100);

    addChild(titre);
    addChild(texte);
    addChild(bouton);
    if (mode == "fin") addChild(logo);
}

void PageFinGauche::choisirTextes(const std::string& mode, bool perdu) {
    if (mode == "intro") {
        titreString = "VERBOLUNE";
        texteString = kIntro;
        boutonString = "Commencer l'aventure";
        boutonName = "boutonPageSuivante";
    } else if (mode == "fin" && perdu) {
        boutonString = "Recommencer";
        boutonName = "boutonRetourMenu";
        if (const Fin* fin = trouve(kPerdu)) {
            titreString = fin->titre;
            texteString = fin->texte;
        }
    } else if (mode == "fin") {
        boutonString = "Page suivante";
        boutonName = "boutonPageSuivante";
        // This default title stays when the opponent's type has no ending.
        titreString = "Gagné !!!";
        if (const Fin* fin = trouve(kGagne)) {
            titreString = fin->titre;
            texteString = fin->texte;
        }
    }
}
