#include "utils/SortY.h"

#include "display/DisplayObject.h"
#include "lang/Std.h"

int SortY::sort(DisplayObject& a, DisplayObject& b) { return Std::toInt(a.y() - b.y()); }
