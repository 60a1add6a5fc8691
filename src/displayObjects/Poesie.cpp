#include "displayObjects/Poesie.h"

#include "platform/display/Button.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"
#include "displayObjects/BoutonTexte.h"
#include "displayObjects/PageGauche.h"
#include "displayObjects/Particule.h"
#include "platform/lang/Math.h"
#include "platform/lang/Xml.h"
#include "shell/Constants.h"
#include "shell/Interface.h"
#include "platform/textures/AssetManager.h"
#include "utils/Feminin.h"
#include "utils/GenreOpposant.h"
#include "utils/TypeMot.h"

namespace {
constexpr std::uint32_t kEncre = 0x23203D;

std::shared_ptr<TextField> champ(const std::string& texte, const std::string& police, double taille,
                                 std::uint32_t couleur, double largeur = 600, double hauteur = 500) {
    return std::make_shared<TextField>(largeur, hauteur, texte, police, taille, couleur);
}

std::shared_ptr<TextField> ligneDeTitre(const std::optional<std::string>& texte, double taille) {
    auto field = champ(texte.value_or(""), "Quicksand Bold", taille, kEncre);
    field->setUnderline(true);
    field->setHAlign("center");
    field->setAutoSize("vertical");
    return field;
}
}  // namespace

Poesie::Poesie() {
    const Xml persos = *Interface::assets()->getXml("xmlPersos");
    const std::vector<Xml> opposants = persos.elements();
    if (Constants::opposant >= 0 && Constants::opposant < static_cast<int>(opposants.size())) {
        titreString = opposants[Constants::opposant].get("titre");
        sousTitreString = opposants[Constants::opposant].get("sousTitre");
    }

    trous = std::make_shared<Sprite>();

    chapitre = ajouteTexte(champ("chapitre " + std::to_string(Constants::page), "Quicksand Bold", 28, kEncre));
    chapitre->setUnderline(true);
    chapitre->setHAlign("center");
    chapitre->setAutoSize("bothDirections");
    titre = ajouteTexte(ligneDeTitre(titreString, 45));
    sousTitre = ajouteTexte(ligneDeTitre(sousTitreString, 28));

    boutonFin = BoutonTexte::creer("page suivante", "boutonPageSuivante");
    boutonFin->setTouchable(false);
    boutonFin->setAlpha(0);

    coeur = std::make_shared<Particule>(Interface::assets()->getTexture("coeur"));
    coeur->vitesseX = 0;
    coeur->vitesseY = -2;
    coeur->effacement = 0.04;
    coeur->setAlpha(0);
    // Waiting at the page's corner, over the pause button: it must not take the button's taps.
    coeur->setTouchable(false);
    coeur->setPivotY(coeur->height());
    coeur->setPivotX(coeur->width() / 2);

    auto page = PageGauche::pose(*this);
    for (const std::shared_ptr<DisplayObject>& child :
         std::initializer_list<std::shared_ptr<DisplayObject>>{boutonFin, trous, chapitre, titre, sousTitre, coeur})
        addChild(child);

    const double W = page->width(), H = page->height();
    boutonFin->setX(W / 2);
    boutonFin->setY(H - 100);
    // Centred on the page picture (the waiting heart, hanging from the page's corner, is not
    // part of the page's width).
    chapitre->setX((W - chapitre->width()) / 2);
    chapitre->setY(50);
    titre->setX((W - titre->width()) / 2);
    titre->setY(100);
    sousTitre->setX((W - sousTitre->width()) / 2);
    sousTitre->setY(titre->y() + titre->height() + 10);
}

std::shared_ptr<TextField> Poesie::ajouteTexte(std::shared_ptr<TextField> field) {
    listeTextes.push_back(field);
    return field;
}

void Poesie::ajouteStrophe() {
    trous->removeChildren(0, -1, true);
    const int numero = Math::round(Math::random() * 5 - 0.5);
    auto strophe = construitStrophe(numero);
    // A stanza the file does not have leaves the page as it is, without holes.
    if (!strophe) return;
    addChild(strophe);
    const DisplayObject& reference = mStrophe ? static_cast<DisplayObject&>(*mStrophe) : *sousTitre;
    strophe->setY(reference.y() + reference.height() + 50);
    trous->setY(strophe->y());
    mStrophe = strophe;
}

std::shared_ptr<Sprite> Poesie::construitStrophe(int numero) {
    const std::vector<Xml> strophes = Interface::assets()->getXml("xmlTextes")->elementsNamed("strophe");
    if (numero < 0 || numero >= static_cast<int>(strophes.size())) return nullptr;
    const GenreOpposant* genre = GenreOpposant::de(Constants::opposantGenre);
    const bool feminin = genre && genre->feminin;

    auto strophe = std::make_shared<Sprite>();
    strophe->setTouchable(false);
    for (const Xml& vers : strophes[numero].elementsNamed("vers")) {
        auto ligne = std::make_shared<Sprite>();
        ligne->setY(strophe->numChildren() * 45);
        double curseur = 50;
        for (const Xml& morceau : vers.elements()) {
            const std::string nom = morceau.nodeName();
            if (nom == "texte") {
                // An empty piece shows nothing and takes no room.
                const std::optional<Xml> contenu = morceau.firstChild();
                std::string texte = contenu ? contenu->nodeValue() : "";
                if (texte.empty()) continue;
                if (feminin) texte = Feminin::reecrit(texte);
                auto field = ajouteTexte(champ(texte, "Quicksand Regular", 22, kEncre));
                field->setHAlign("left");
                field->setAutoSize("bothDirections");
                field->setX(curseur);
                curseur += field->width();
                ligne->addChild(field);
            } else if (nom == "trou") {
                auto trou = Interface::image("trou");
                // A hole of no known kind keeps the picture's own colour.
                if (const TypeMot* type = TypeMot::de(morceau.get("type").value_or("")))
                    trou->setColor(type->couleurTrou);
                trou->alignPivot();
                trou->setX(curseur + trouLargeur * 0.5);
                trou->setY(ligne->y() + 16);
                curseur += trouLargeur;
                trous->addChild(trou);
            }
        }
        strophe->addChild(ligne);
    }
    return strophe;
}

void Poesie::ajouteMot(const std::string& mot, std::uint32_t couleur, const Point& point, bool bon) {
    auto field = ajouteTexte(champ(mot, "Quicksand Bold", 22, couleur, 200, 100));
    field->setAutoSize("bothDirections");
    field->alignPivot();
    field->setX(point.x);
    field->setY(point.y);
    if (mStrophe) mStrophe->addChild(field);
    if (!bon) return;
    // One heart: a second good word restarts it from the new word.
    coeur->setAlpha(1);
    coeur->setX(point.x + trous->x());
    coeur->setY(point.y + trous->y());
}

void Poesie::enleveTrouInactif() {
    for (const auto& trou : std::vector<std::shared_ptr<DisplayObject>>(trous->children()))
        if (!trou->visible()) trous->removeChild(trou.get(), true);
}

void Poesie::update() {
    if (coeur->alpha() > 0) coeur->update();
}

void Poesie::onDispose() {
    if (trous) trous->removeFromParent(true);
    trous = nullptr;
    for (const auto& field : listeTextes) field->removeFromParent(true);
    listeTextes.clear();
    Sprite::onDispose();
}
