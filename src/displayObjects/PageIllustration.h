#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "platform/display/Sprite.h"
#include "platform/geom/Rectangle.h"

class Decor;
class EmetteurCoeur;
class EmetteurPoussiere;
class Generateur;
class Hero;
class Image;
class Opposant;
class Tween;

// The right-hand page of a game spread: the chapter's opponent in its decor, four word sources
// on a ring below it, the hero, hearts above the opponent and dust under the hero. Every moving
// figure lives in the decor's container, so pieces and figures are depth-sorted together.
// The page's origin is the centre of its picture; its left edge stands on the spine.
class PageIllustration : public Sprite {
public:
    // Reads the opponent's type from Constants::opposantGenre; builds nothing yet.
    PageIllustration();

    std::weak_ptr<Tween> tween;  // the last entrance tween made; the juggler owns it
    int type = 0;                // the rank of its GenreOpposant: 0 fairy, 1 ogre, 2 dragon, 3 witch
    std::shared_ptr<Opposant> opposant;
    std::shared_ptr<Decor> illustration;  // the decor, holding every figure of the page
    std::shared_ptr<Hero> hero;
    std::shared_ptr<Generateur> generateur0, generateur1, generateur2, generateur3;
    std::shared_ptr<EmetteurCoeur> emetteurCoeur;
    std::shared_ptr<EmetteurPoussiere> emetteurPoussiere;
    Rectangle heroZone;   // both pages of the book, where taps count, in the coordinates of the page's parent
    int couleurFond = 0;  // the fairy's background tint; 0 for the others

    // The background tint of an opponent's pages, by its type ("fee", "ogre", "dragon",
    // "sorciere"): the fairy's is the one her last game page drew, kept in Constants::fondFee.
    // None for another type.
    static std::optional<int> teinteFond(const std::string& genre);

    // Builds the whole page, transparent but for its picture, and places it right of the spine.
    void setup();
    // One frame: figures, emitters, decor and sources, the depth sort, then the catch rule.
    void update();
    // The entrance, once the page turn that shows the page has ended.
    void apparitionIllustration();
    // Slides and fades in the children of `container` from `index` on, each from 25 units
    // further out; the hero, the opponent and the ground layer keep their own entrance.
    void animDebut(DisplayObjectContainer& container, int index);

protected:
    // Takes each figure out of the decor as it disposes it.
    void onDispose() override;
    // The page, then the hero's word label above it all.
    void draw(QuadSink& sink, const Matrix& ownToStage, float alpha) const override;

private:
    void setupFee();
    void setupOgre();
    void setupDragon();
    void setupSorciere();
    // The picture variant of the chapter's opponent.
    int variante() const;
    // The part every opponent's set-up shares: its figure, its decor, the background's tint.
    void installe(std::shared_ptr<Opposant> figure, std::shared_ptr<Decor> decor, int teinte);
    void placeGenerateurs();
    // The hero, standing after a walk, takes every fully shown word under its label.
    void attrape();
    std::array<std::shared_ptr<Generateur>*, 4> generateurs() {
        return {&generateur0, &generateur1, &generateur2, &generateur3};
    }

    std::shared_ptr<Image> mFond;  // "fond_blanc", tinted for the opponent, over the paper
};
