/*
 * Builds and runs the poem page. The constructor reads the opponent's title and subtitle from
 * "xmlPersos" and lays the chapter, titles, end button and waiting heart on the page picture.
 * ajouteStrophe draws a stanza from "xmlTextes" and builds it with construitStrophe, which puts
 * the holes into trous, a separate layer kept at the stanza's origin. ajouteMot writes words into
 * the last stanza. Every text field goes into listeTextes, so onDispose can dispose each.
 * verifieMiseEnPage runs the same builders on a throwaway page to check that every stanza and
 * title fits.
 */
#include "displayObjects/Poesie.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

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
#include "platform/textures/Texture.h"
#include "utils/Feminin.h"
#include "utils/GenreOpposant.h"
#include "utils/TypeMot.h"

namespace {
// Ink for the page's own text; words from ajouteMot take the colour they are given.
constexpr std::uint32_t kEncre = 0x23203D;

// Every field of the page is made here; the box is only a starting size that the callers' autoSize
// resizes.
std::shared_ptr<TextField> champ(const std::string& texte, const std::string& police, double taille,
                                 std::uint32_t couleur, double largeur = 600, double hauteur = 500) {
    return std::make_shared<TextField>(largeur, hauteur, texte, police, taille, couleur);
}

// A missing title or subtitle becomes an empty underlined line, so the layout below still has a
// field to measure.
std::shared_ptr<TextField> ligneDeTitre(const std::optional<std::string>& texte, double taille) {
    auto field = champ(texte.value_or(""), "Quicksand Bold", taille, kEncre);
    field->setUnderline(true);
    field->setHAlign("center");
    field->setAutoSize("vertical");
    return field;
}
}  // namespace

Poesie::Poesie() {
    // The opponents are the top-level elements of "xmlPersos", indexed by Constants::opposant; an
    // index out of range leaves both strings empty, so the title lines show blank.
    const Xml persos = *Interface::assets()->getXml("xmlPersos");
    const std::vector<Xml> opposants = persos.elements();
    if (Constants::opposant >= 0 && Constants::opposant < static_cast<int>(opposants.size())) {
        titreString = opposants[Constants::opposant].get("titre");
        sousTitreString = opposants[Constants::opposant].get("sousTitre");
    }

    // Made before any stanza, so ajouteStrophe and enleveTrouInactif can always clear it.
    trous = std::make_shared<Sprite>();

    chapitre = ajouteTexte(champ("chapitre " + std::to_string(Constants::page), "Quicksand Bold", 28, kEncre));
    chapitre->setUnderline(true);
    chapitre->setHAlign("center");
    // The field takes the text's own width, which the centring below needs.
    chapitre->setAutoSize("bothDirections");
    titre = ajouteTexte(ligneDeTitre(titreString, 45));
    sousTitre = ajouteTexte(ligneDeTitre(sousTitreString, 28));

    boutonFin = BoutonTexte::creer("page suivante", "boutonPageSuivante");
    // Not touchable while invisible, so the hidden button takes no taps until the book scene shows
    // it.
    boutonFin->setTouchable(false);
    boutonFin->setAlpha(0);

    coeur = std::make_shared<Particule>(Interface::assets()->getTexture("coeur"));
    coeur->vitesseX = 0;
    // With effacement 0.04 a heart starting at alpha 1 fades out in 25 updates, 50 units above its
    // word.
    coeur->vitesseY = -2;
    coeur->effacement = 0.04;
    // Starts free at alpha 0, so update leaves it alone until a good word.
    coeur->setAlpha(0);
    // Waiting at the page's corner, over the pause button: it must not take the button's taps.
    coeur->setTouchable(false);
    // The pivot at the bottom centre makes the heart stand on the word's centre point.
    coeur->setPivotY(coeur->height());
    coeur->setPivotX(coeur->width() / 2);

    // W and H below come from the object this call returns.
    auto page = PageGauche::pose(*this);
    // Children are stacked in this order: holes over the end button, titles over the holes, and
    // the heart on top. Stanzas added later by ajouteStrophe go above all of them.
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
    placeTitres(*titre, *sousTitre, W);
}

// Static, so verifieMiseEnPage can lay out fresh title fields exactly as the page does. A 60-high
// title at y 100 puts the subtitle at 170; a 35-high subtitle then returns 205.
double Poesie::placeTitres(TextField& titre, TextField& sousTitre, double largeurPage) {
    titre.setX((largeurPage - titre.width()) / 2);
    titre.setY(100);
    sousTitre.setX((largeurPage - sousTitre.width()) / 2);
    sousTitre.setY(titre.y() + titre.height() + 10);
    return sousTitre.y() + sousTitre.height();
}

void Poesie::verifieMiseEnPage() {
    const std::vector<Xml> strophes = Interface::assets()->getXml("xmlTextes")->elementsNamed("strophe");
    const std::vector<Xml> opposants = Interface::assets()->getXml("xmlPersos")->elements();
    // A real page, so stanzas are measured with the fonts and the hole picture the game uses.
    const auto page = std::make_shared<Poesie>();
    // Widths and heights are checked against the "page_droite" paper texture.
    const auto papier = Interface::assets()->getTexture("page_droite");
    const double W = papier->width(), H = papier->height();
    // An opponent whose type names no GenreOpposant counts as not feminine.
    auto feminin = [](const Xml& opposant) {
        const GenreOpposant* genre = GenreOpposant::de(opposant.get("type").value_or(""));
        return genre && genre->feminin;
    };

    // For each way of writing the stanzas that an opponent reads: the most room a stanza takes
    // below its top, placed words included (they sit on the holes), and the lowest bottom of
    // its holes.
    struct Hauteurs {
        double strophe = 0, trous = 0;
    };
    // Indexed by auFeminin: 0 for the text as written, 1 for the text rewritten by
    // Feminin::reecrit.
    Hauteurs parGenre[2];
    for (const bool auFeminin : {false, true}) {
        // A way of writing that no opponent uses is skipped, so its lines are not checked.
        if (std::none_of(opposants.begin(), opposants.end(), [&](const Xml& o) { return feminin(o) == auFeminin; }))
            continue;
        // Only stanzas ajouteStrophe can draw are checked: at most the first kStrophesTirees.
        for (std::size_t numero = 0; numero < std::min(strophes.size(), kStrophesTirees); ++numero) {
            // Clears the previous stanza's holes, so only this stanza's holes are measured.
            page->trous->removeChildren(0, -1, true);
            const auto strophe = page->construitStrophe(strophes[numero], auFeminin);
            const std::vector<Xml> vers = strophes[numero].elementsNamed("vers");
            double basDesTrous = 0;
            for (std::size_t i = 0; i < vers.size(); ++i) {
                // Line i is child i of the stanza, since construitStrophe adds one line per vers,
                // in order.
                const DisplayObject& ligne = *strophe->getChildAt(static_cast<int>(i));
                double droite = ligne.getBounds(strophe.get()).right();
                for (const auto& trou : page->trous->children()) {
                    const Rectangle bornes = trou->getBounds(page->trous.get());
                    basDesTrous = std::max(basDesTrous, bornes.bottom());
                    // Both trous and the stanza sit at y 0 here, so the bounds compare directly. A
                    // hole belongs to a line whose top is kTrouSousLigne above it: a line at y 45
                    // owns holes at y 61.
                    if (trou->y() == ligne.y() + kTrouSousLigne) droite = std::max(droite, bornes.right());
                }
                // The hero could not reach all of a line wider than the page.
                if (droite > W)
                    throw std::runtime_error("<vers> on line " + std::to_string(vers[i].line()) +
                                             ": its text and holes take " + std::to_string(std::lround(droite)) +
                                             " of the page's " + std::to_string(std::lround(W)) + " in width" +
                                             (auFeminin ? " once written for the fairies and witches" : "") +
                                             ", so the hero could not reach all of it");
            }
            Hauteurs& plus = parGenre[auFeminin];
            // Holes hang below their line's top and can reach past the last line, so the stanza's
            // room is the larger of its height and its holes' bottom.
            plus.strophe = std::max({plus.strophe, strophe->height(), basDesTrous});
            plus.trous = std::max(plus.trous, basDesTrous);
        }
    }

    // The two stanzas of a poem come one below the other under the title and subtitle.
    for (std::size_t index = 0; index < opposants.size(); ++index) {
        const Xml& opposant = opposants[index];
        const auto titre = ligneDeTitre(opposant.get("titre"), 45);
        const auto sousTitre = ligneDeTitre(opposant.get("sousTitre"), 28);
        const Hauteurs& plus = parGenre[feminin(opposant)];
        // This mirrors ajouteStrophe. The first stanza stands 50 under the subtitle, and the
        // second 50 under the first, whose height is at most plus.strophe. The second stanza's
        // holes then reach plus.trous below its top. A subtitle bottom of 205, stanza 300 and
        // holes 280 give 885.
        const double bas = placeTitres(*titre, *sousTitre, W) + 50 + plus.strophe + 50 + plus.trous;
        titre->dispose();
        sousTitre->dispose();
        // A way of writing whose stanzas have no holes is not checked against the height.
        if (plus.trous > 0 && bas > H)
            throw std::runtime_error("opponent " + std::to_string(index) + " on line " + std::to_string(opposant.line()) +
                                     ": below its title and subtitle, the holes of a second stanza reach " +
                                     std::to_string(std::lround(bas)) + ", beyond the page's " +
                                     std::to_string(std::lround(H)) + " in height");
    }
    // Disposing the throwaway page also disposes, through onDispose, its holes and its recorded
    // fields.
    page->dispose();
}

std::shared_ptr<TextField> Poesie::ajouteTexte(std::shared_ptr<TextField> field) {
    listeTextes.push_back(field);
    return field;
}

void Poesie::ajouteStrophe() {
    // Done before the early return, so even a missing stanza leaves no old holes.
    trous->removeChildren(0, -1, true);
    // Random times 5, less 0.5, rounded: 0.3 gives round(1.0) = 1; any result outside the file's
    // stanzas is caught below.
    const int numero = Math::round(Math::random() * static_cast<double>(kStrophesTirees) - 0.5);
    const std::vector<Xml> strophes = Interface::assets()->getXml("xmlTextes")->elementsNamed("strophe");
    // A stanza the file does not have leaves the page as it is, without holes.
    if (numero < 0 || numero >= static_cast<int>(strophes.size())) return;
    const GenreOpposant* genre = GenreOpposant::de(Constants::opposantGenre);
    // A feminine opponent reads the stanza rewritten by Feminin::reecrit; an unknown type reads it
    // as written.
    auto strophe = construitStrophe(strophes[static_cast<std::size_t>(numero)], genre && genre->feminin);
    addChild(strophe);
    // The first stanza goes under the subtitle, and each later one under the last stanza shown,
    // whose height includes the words already placed in it.
    const DisplayObject& reference = mStrophe ? static_cast<DisplayObject&>(*mStrophe) : *sousTitre;
    strophe->setY(reference.y() + reference.height() + 50);
    // The holes were placed in stanza coordinates, so trous must follow the stanza's top.
    trous->setY(strophe->y());
    mStrophe = strophe;
}

// Pieces run left to right from x 50: a text piece advances by its width, a hole by trouLargeur.
// Text 80 wide followed by a hole centres the hole at 50 + 80 + 82.5 = 212.5, and the next piece
// starts at 295.
std::shared_ptr<Sprite> Poesie::construitStrophe(const Xml& xml, bool feminin) {
    auto strophe = std::make_shared<Sprite>();
    strophe->setTouchable(false);
    for (const Xml& vers : xml.elementsNamed("vers")) {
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
                // The hole's y is in stanza space (line top plus 16), because the hole lives in
                // trous and not in the line.
                trou->setY(ligne->y() + kTrouSousLigne);
                curseur += trouLargeur;
                // Holes are kept apart from the text so they can be hidden and removed on their
                // own.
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
    // autoSize shrinks the box to the word first, so alignPivot centres the word itself on point.
    field->alignPivot();
    field->setX(point.x);
    field->setY(point.y);
    // With no stanza shown the field is still recorded and disposed, but never displayed.
    if (mStrophe) mStrophe->addChild(field);
    if (!bon) return;
    // One heart: a second good word restarts it from the new word.
    coeur->setAlpha(1);
    // The heart is a child of the page, so trous's offset turns the word's hole-space point into
    // page coordinates.
    coeur->setX(point.x + trous->x());
    coeur->setY(point.y + trous->y());
}

void Poesie::enleveTrouInactif() {
    // Walks a copy, since removeChild changes the list being walked.
    for (const auto& trou : std::vector<std::shared_ptr<DisplayObject>>(trous->children()))
        if (!trou->visible()) trous->removeChild(trou.get(), true);
}

void Poesie::update() {
    if (coeur->alpha() > 0) coeur->update();
}

// trous is set to null and listeTextes emptied, so a second dispose touches neither. Each field is
// removed from whatever line or page holds it.
void Poesie::onDispose() {
    if (trous) trous->removeFromParent(true);
    trous = nullptr;
    for (const auto& field : listeTextes) field->removeFromParent(true);
    listeTextes.clear();
    Sprite::onDispose();
}
