/*
 * Implements the affine operations. scale and rotate append through concat, so each applies after
 * the existing transform.
 */
#include "platform/geom/Matrix.h"

#include <algorithm>
#include <cmath>

void Matrix::concat(const Matrix& m) {
    // Product with this first and m second. For example, translate (5,0) then scale 2 gives tx =
    // 5*2 = 10.
    Matrix r(a * m.a + b * m.c, a * m.b + b * m.d, c * m.a + d * m.c, c * m.b + d * m.d,
             tx * m.a + ty * m.c + m.tx, tx * m.b + ty * m.d + m.ty);
    *this = r;
}

void Matrix::scale(double sx, double sy) {
    concat(Matrix(sx, 0, 0, sy, 0, 0));
}

void Matrix::rotate(double angle) {
    double cs = std::cos(angle), sn = std::sin(angle);
    concat(Matrix(cs, sn, -sn, cs, 0, 0));
}

bool Matrix::invert() {
    double det = determinant();
    // Infinite or NaN entries give a non-finite determinant and are treated as singular.
    if (det == 0 || !std::isfinite(det)) {
        *this = Matrix(0, 0, 0, 0, 0, 0);
        return false;
    }
    // The inverse 2×2 part, with the translation mapped back through it, so inverted() followed by
    // transformPoint undoes the original.
    Matrix r(d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det);
    *this = r;
    return true;
}

Rectangle Matrix::transformBounds(const Rectangle& r) const {
    // All four corners are needed because under rotation or flipping any corner can be the
    // extreme.
    const Point p[4] = {transformPoint(Point(r.x, r.y)), transformPoint(Point(r.right(), r.y)),
                        transformPoint(Point(r.x, r.bottom())), transformPoint(Point(r.right(), r.bottom()))};
    double minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, p[i].x);
        maxX = std::max(maxX, p[i].x);
        minY = std::min(minY, p[i].y);
        maxY = std::max(maxY, p[i].y);
    }
    return Rectangle(minX, minY, maxX - minX, maxY - minY);
}
