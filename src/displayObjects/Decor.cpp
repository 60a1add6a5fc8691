/*
 * Holds the helpers that every decor shares. Time is counted in ticks from the decor's
 * construction, and each piece is taken from the store by name.
 */
#include "displayObjects/Decor.h"

#include "platform/lang/Math.h"
#include "shell/Constants.h"
#include "shell/Interface.h"
#include "platform/textures/AssetManager.h"

Decor::Decor() : ticksDepart(Constants::tick) {}

void Decor::update() { ticks = Constants::tick - ticksDepart; }

std::shared_ptr<Texture> Decor::texture(const std::string& name) { return Interface::assets()->getTexture(name); }

void Decor::miroirAuHasard(DisplayObject& piece) { piece.setScaleX(Math::random() < 0.5 ? -1 : 1); }

void Decor::piedAuCentre(DisplayObject& piece) {
    piece.setPivotX(piece.width() * 0.5);
    piece.setPivotY(piece.height());
}

void Decor::enfonceSol(DisplayObject& sol) {
    // The pivot and y shift cancel, so the layer is drawn where it was, while its y is 200 lower
    // for sorting. For example, y 500 becomes 300, and with pivot -200 it is still drawn at 500.
    sol.setPivotY(-200);
    sol.setY(sol.y() - 200);
}

std::shared_ptr<Sprite> Decor::nouveauSol() {
    auto sol = std::make_shared<Sprite>();
    sol->setName("sol");
    return sol;
}
