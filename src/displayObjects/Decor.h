#pragma once
#include <memory>
#include <string>

#include "platform/display/Image.h"
#include "platform/display/Sprite.h"

class DisplayObject;
class Texture;

// The scenery of the illustration page, built at random once. The page puts its figures into
// the same container so that pieces and figures are depth-sorted together; the first child is
// always the ground layer "sol". Every piece starts fully transparent: the page fades them in.
class Decor : public Sprite {
public:
    Decor();

    int ticksDepart;  // Constants::tick when the decor was built
    int ticks = 0;    // ticks since then, as of the last update

    // One frame.
    virtual void update();

protected:
    // A transparent image (or Nuage) of the texture prefix + number: "dalle0" and 3 make
    // "dalle03".
    template <class T = Image>
    static std::shared_ptr<T> piece(const std::string& prefixe, int numero) {
        auto image = std::make_shared<T>(texture(prefixe + std::to_string(numero)));
        image->setAlpha(0);
        return image;
    }
    // Mirrored left to right on a coin toss.
    static void miroirAuHasard(DisplayObject& piece);
    // The piece's x, y becomes the middle of its foot.
    static void piedAuCentre(DisplayObject& piece);
    // The ground layer: drawn where it is built but sorted as if it stood at y -200, behind
    // the figures.
    static void enfonceSol(DisplayObject& sol);
    static std::shared_ptr<Sprite> nouveauSol();

private:
    static std::shared_ptr<Texture> texture(const std::string& name);
};
