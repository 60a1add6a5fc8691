/*
 * Returns the touch's stage position, mapped into `space` when non-null.
 */
#include "events/Touch.h"

#include "display/DisplayObject.h"

Point Touch::getLocation(const DisplayObject* space) const {
    Point global(mGlobalX, mGlobalY);
    return space ? space->globalToLocal(global) : global;
}
