/*
 * Implements overlap, half-open containment and enclosing-union tests for rectangles.
 */
#include "platform/geom/Rectangle.h"

#include <algorithm>

bool Rectangle::intersects(const Rectangle& o) const {
    if (isEmpty() || o.isEmpty()) return false;
    // For example, (0,0,10,10) and (10,0,5,5): the minimum right, 10, is not greater than the
    // maximum left, 10, so they do not overlap.
    return std::min(right(), o.right()) > std::max(left(), o.left()) &&
           std::min(bottom(), o.bottom()) > std::max(top(), o.top());
}

bool Rectangle::contains(double px, double py) const {
    return px >= x && px < right() && py >= y && py < bottom();
}

Rectangle Rectangle::unionWith(const Rectangle& o) const {
    double l = std::min(left(), o.left());
    double t = std::min(top(), o.top());
    double r = std::max(right(), o.right());
    double b = std::max(bottom(), o.bottom());
    return Rectangle(l, t, r - l, b - t);
}
