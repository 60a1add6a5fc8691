/*
 * A plain 2D point with exact, component-wise equality.
 */
#pragma once

struct Point {
    double x = 0, y = 0;

    Point() = default;
    Point(double x_, double y_) : x(x_), y(y_) {}

    bool operator==(const Point& o) const { return x == o.x && y == o.y; }
};
