#pragma once

// An axis-aligned rectangle; right = x + width, bottom = y + height.
struct Rectangle {
    double x = 0, y = 0, width = 0, height = 0;

    Rectangle() = default;
    Rectangle(double x_, double y_, double width_, double height_) : x(x_), y(y_), width(width_), height(height_) {}
};
