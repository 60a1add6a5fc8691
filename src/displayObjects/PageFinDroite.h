#pragma once
#include <memory>
#include <string>

#include "platform/display/Sprite.h"

class Dragon;
class EmetteurCoeur;
class EmetteurSimple;
class Fee;
class Image;
class Ogre;
class Sorciere;

// The right-hand page of the introduction and result spreads: a tableau of figures and props.
// "intro" shows every opponent and the hero; "fin" shows the charmed opponent under rising
// hearts, or what became of the hero. The outcome is read once, when the page is built.
class PageFinDroite : public Sprite {
public:
    explicit PageFinDroite(const std::string& mode);

    // Each is null until the tableau makes it.
    std::shared_ptr<EmetteurCoeur> coeurs;
    std::shared_ptr<Fee> fee;
    std::shared_ptr<Ogre> ogre;
    std::shared_ptr<Dragon> dragon;
    std::shared_ptr<Sorciere> sorciere;
    std::shared_ptr<EmetteurSimple> emetteurSimple;  // smoke over a lost dragon or ogre

    // One frame of the figures (looking at x 0), the hearts and the smoke.
    void update();

private:
    void setupIntro();
    void setupGagne();
    void setupPerdu();
    // The result picture of that name, centred on (x, y) from the page centre.
    std::shared_ptr<Image> accessoire(const std::string& texture, double x, double y);
    void fumee(double x, double y);
    // Tints "fondResultat" with the opponent's background, as its game page had it.
    void teinteFond(Image& fondResultat);
};
