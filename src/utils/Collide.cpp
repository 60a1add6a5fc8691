#include "utils/Collide.h"

#include "display/DisplayObject.h"
#include "display/Stage.h"
#include "engine/StageEngine.h"

bool Collide::collide(DisplayObject& a, DisplayObject& b) {
    // Objects outside the stage's tree are measured in the space of their own root, which is
    // the stage for everything the game tests.
    const DisplayObject* space = StageEngine::current() ? &StageEngine::current()->stage() : nullptr;
    Rectangle boundsA = a.getBounds(space);
    Rectangle boundsB = b.getBounds(space);
    if (!a.visible() || !b.visible()) return false;
    return boundsA.intersects(boundsB);
}
