#pragma once

// An axis-aligned rectangle; right = x + width, bottom = y + height.
struct Rectangle {
    double x = 0, y = 0, width = 0, height = 0;

    Rectangle() = default;
    Rectangle(double x_, double y_, double width_, double height_) : x(x_), y(y_), width(width_), height(height_) {}

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }

    // Strict overlap: rectangles that only share an edge do not intersect, and a rectangle of
    // zero width or height intersects nothing.
    bool intersects(const Rectangle& other) const;
    // Half-open: the left and top edges are inside, the right and bottom edges are not.
    bool contains(double px, double py) const;
    // The smallest rectangle enclosing both; zero-size rectangles count by their position.
    Rectangle unionWith(const Rectangle& other) const;

    bool operator==(const Rectangle& o) const {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
};
