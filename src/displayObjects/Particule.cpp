/*
 * Moves and fades the particles of emitter pools: update steps a live particle until its alpha
 * reaches 0, which frees it; lanceEnCone revives one, and the static helpers walk a pool
 * container.
 */
#include "displayObjects/Particule.h"

#include <cmath>
#include <numbers>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/lang/Math.h"

Particule::Particule(std::shared_ptr<Texture> texture) : Image(std::move(texture)) {}

void Particule::update() {
    if (alpha() <= 0) return;
    setX(x() + vitesseX);
    setY(y() + vitesseY);
    setAlpha(alpha() - effacement);  // held at 0
}

void Particule::lanceEnCone(double fromX, double fromY) {
    setAlpha(1);
    setX(fromX);
    setY(fromY);
    // The angle runs from -3π/4 to -π/4 around -π/2, straight up since negative y goes up. Random
    // 0.5 gives -π/2, so vitesseX 0 and vitesseY -1, a speed of one unit.
    const double a = std::numbers::pi / 2 * Math::random() - 3 * std::numbers::pi / 4;
    vitesseX = std::cos(a);
    vitesseY = std::sin(a);
}

void Particule::updateAll(const DisplayObjectContainer& pool) {
    // Every child is cast to Particule unchecked, so a pool must hold nothing else.
    for (const auto& child : pool.children()) static_cast<Particule&>(*child).update();
}

std::shared_ptr<Particule> Particule::premiereLibre(const DisplayObjectContainer& pool) {
    for (const auto& child : pool.children())
        if (child->alpha() <= 0) return std::static_pointer_cast<Particule>(child);
    return nullptr;
}
