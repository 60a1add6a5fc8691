#pragma once
#include <memory>
#include <string>

#include "platform/display/Sprite.h"

class Button;
class Image;
class TextField;

// The left page of the introduction ("intro") and of the result spread ("fin"): a title, a
// text, a button and, on the result spread, a logo. The outcome is read once, when built: the
// chapter is won when the score reached the opponent's minimum.
class PageFinGauche : public Sprite {
public:
    explicit PageFinGauche(const std::string& mode);

    std::string titreString;
    std::string texteString;
    std::string boutonString;
    std::string boutonName;  // "boutonPageSuivante" or "boutonRetourMenu"
    std::shared_ptr<TextField> titre;
    std::shared_ptr<TextField> texte;
    std::shared_ptr<Button> bouton;
    std::shared_ptr<Image> logo;  // "pictoGagne" or "pictoPerdu"; shown only on the result spread

private:
    void choisirTextes(const std::string& mode, bool perdu);
};
