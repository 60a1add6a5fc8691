#pragma once
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

// A 2D affine transform. A point (x, y) maps to (a*x + c*y + tx, b*x + d*y + ty).
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Matrix() = default;
    Matrix(double a_, double b_, double c_, double d_, double tx_, double ty_)
        : a(a_), b(b_), c(c_), d(d_), tx(tx_), ty(ty_) {}

    void identity() { *this = Matrix(); }
    // Appends `then`: the result first applies this matrix, then `then`.
    void concat(const Matrix& then);
    // The same as a new matrix: first this, then `then`.
    Matrix concatenated(const Matrix& then) const {
        Matrix m = *this;
        m.concat(then);
        return m;
    }
    void translate(double dx, double dy) { tx += dx; ty += dy; }
    void scale(double sx, double sy);
    void rotate(double angle);
    // Inverts in place. A singular matrix has no inverse: it becomes all zeros (everything
    // maps to the origin) and false is returned.
    bool invert();
    Matrix inverted() const {
        Matrix m = *this;
        m.invert();
        return m;
    }
    double determinant() const { return a * d - b * c; }

    Point transformPoint(const Point& p) const { return Point(a * p.x + c * p.y + tx, b * p.x + d * p.y + ty); }
    // The axis-aligned box around the transformed corners of r.
    Rectangle transformBounds(const Rectangle& r) const;
};
