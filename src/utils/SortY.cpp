/*
 * Compares figures by y: 10.7 against 10.2 gives 0, so they count as equal in depth.
 */
#include "utils/SortY.h"

#include "platform/display/DisplayObject.h"
#include "platform/lang/Std.h"

int SortY::sort(DisplayObject& a, DisplayObject& b) { return Std::toInt(a.y() - b.y()); }
