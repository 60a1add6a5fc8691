/*
 * Returns the touch's stage position, mapped into `space`'s local coordinates when one is given.
 */
#include "platform/display/Touch.h"

#include "platform/display/DisplayObject.h"

Point Touch::getLocation(const DisplayObject* space) const {
    Point global(mGlobalX, mGlobalY);
    return space ? space->globalToLocal(global) : global;
}
