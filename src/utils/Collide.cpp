#include "utils/Collide.h"

#include <algorithm>

#include "platform/display/DisplayObject.h"
#include "platform/display/Stage.h"

namespace {
// Open spans: ends that only meet do not overlap. A span of no length overlaps a span it lies
// strictly inside.
bool chevauche(double debutA, double finA, double debutB, double finB) {
    if (debutA == finA) return debutB < debutA && debutA < finB;
    if (debutB == finB) return debutA < debutB && debutB < finA;
    return std::max(debutA, debutB) < std::min(finA, finB);
}

bool sansAire(const Rectangle& r) { return r.width <= 0 && r.height <= 0; }
}  // namespace

bool Collide::collide(DisplayObject& a, DisplayObject& b) {
    // Stage space; an object off the stage is measured in the space of its topmost ancestor.
    const DisplayObject* space = a.stage() ? static_cast<const DisplayObject*>(a.stage()) : a.base();
    Rectangle boundsA = a.getBounds(space);
    Rectangle boundsB = b.getBounds(space);
    if (!a.visible() || !b.visible() || sansAire(boundsA) || sansAire(boundsB)) return false;
    return chevauche(boundsA.left(), boundsA.right(), boundsB.left(), boundsB.right()) &&
           chevauche(boundsA.top(), boundsA.bottom(), boundsB.top(), boundsB.bottom());
}
