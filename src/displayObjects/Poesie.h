#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Sprite.h"
#include "platform/geom/Point.h"

class Button;
class Xml;
class Particule;
class TextField;

// The poem page, left of the fold during play: the chapter, the opponent's title and subtitle,
// and a poem of two stanzas drawn from "xmlTextes", whose holes wait for the hero's words. The
// book scene drives it: it asks for the stanzas, places the words, hides the holes it used and
// shows the end button.
class Poesie : public Sprite {
public:
    Poesie();

    // Replaces the holes with those of a new stanza drawn at random among the first five, shown
    // 50 below what the page already shows.
    void ajouteStrophe();
    // Writes a word, centred on a point given in the holes' space, into the current stanza; a
    // good word sends the heart up from it.
    void ajouteMot(const std::string& mot, std::uint32_t couleur, const Point& point, bool bon);
    // Removes and disposes the hidden holes.
    void enleveTrouInactif();
    // One frame of the heart.
    void update();

    // Refuses stanzas and titles the page could not show whole, measured with the fonts as the
    // page lays them out: a line wider than the page (as written for every opponent), or
    // holes that a title and subtitle would push below the page in a second stanza. The
    // errors give the line of the stanza file or of the opponents file.
    static void verifieMiseEnPage();
    // The stanzas are drawn among the first five of the file.
    static constexpr std::size_t kStrophesTirees = 5;

    // The opponent's title and subtitle; none when the opponents file has no such opponent.
    std::optional<std::string> titreString;
    std::optional<std::string> sousTitreString;
    std::shared_ptr<TextField> chapitre;
    std::shared_ptr<TextField> titre;
    std::shared_ptr<TextField> sousTitre;
    // The holes of the current stanza and nothing else; its origin is the stanza's.
    std::shared_ptr<Sprite> trous;
    int trouLargeur = 165;  // the room each hole takes in its line
    static constexpr double kTrouSousLigne = 16;  // a hole's centre below its line's top
    int strophesFinies = 0;  // counted by the book scene
    // Every text field the page made, in order; each is disposed once, by the page's dispose.
    std::vector<std::shared_ptr<TextField>> listeTextes;
    std::shared_ptr<Button> boutonFin;  // "page suivante", hidden until the poem is complete
    std::shared_ptr<Particule> coeur;    // the one heart that rises from a good word

protected:
    void onDispose() override;

private:
    // Places the title and the subtitle below it, centred on the page; the subtitle's bottom.
    static double placeTitres(TextField& titre, TextField& sousTitre, double largeurPage);
    // Builds a stanza of the file, its holes into trous.
    std::shared_ptr<Sprite> construitStrophe(const Xml& strophe, bool feminin);
    std::shared_ptr<TextField> ajouteTexte(std::shared_ptr<TextField> field);

    // The stanza shown last, where the words go and below which the next one is placed.
    std::shared_ptr<Sprite> mStrophe;
};
