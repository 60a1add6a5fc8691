#include "utils/Collide.h"

#include "display/DisplayObject.h"
#include "display/Stage.h"

bool Collide::collide(DisplayObject& a, DisplayObject& b) {
    // Stage space; an object off the stage is measured in the space of its topmost ancestor.
    const DisplayObject* space = a.stage() ? static_cast<const DisplayObject*>(a.stage()) : a.base();
    Rectangle boundsA = a.getBounds(space);
    Rectangle boundsB = b.getBounds(space);
    if (!a.visible() || !b.visible()) return false;
    return boundsA.intersects(boundsB);
}
