/*
 * Checks the geometry helpers with tables of cases. These cover fitting a logical stage into
 * windows of different shapes and offsets, pixel-perfect fitting and refused modes, strict
 * rectangle intersection, half-open containment with union, and matrix concatenation and
 * inversion.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "platform/geom/Matrix.h"
#include "platform/geom/Rectangle.h"
#include "platform/geom/RectangleUtil.h"

TEST(RectangleUtilTest, FitsTheLogicalStageIntoWindows) {
    struct Case {
        Rectangle into;
        Rectangle expected;
    };
    const Rectangle stage(0, 0, 1400, 1080);
    const Case cases[] = {
        {{0, 0, 900, 900}, {0, 102.857142857, 900, 694.285714286}},
        {{0, 0, 1920, 1080}, {260, 0, 1400, 1080}},
        {{0, 0, 1400, 2000}, {0, 460, 1400, 1080}},
        {{0, 0, 1366, 768}, {185.222222222, 0, 995.555555556, 768}},
        {{0, 0, 700, 1080}, {0, 270, 700, 540}},
        // A window larger than the stage both ways: the stage grows (the caller limits it).
        {{0, 0, 2560, 1440}, {346.666666667, 0, 1866.666666667, 1440}},
        {{0, 0, 1400, 1080}, {0, 0, 1400, 1080}},
        {{50, 20, 700, 1080}, {50, 290, 700, 540}},
    };
    for (const Case& c : cases) {
        // fit scales by the smaller of the two ratios and centres the result. For 1366x768,
        // min(1366/1400, 768/1080) = 0.7111 gives a width of 995.56 and x = (1366 - 995.56) / 2 =
        // 185.22. A window offset, as in the last case, is added to x and y.
        Rectangle r = RectangleUtil::fit(stage, c.into);
        SCOPED_TRACE(testing::Message() << c.into.width << "x" << c.into.height);
        EXPECT_NEAR(r.x, c.expected.x, 1e-6);
        EXPECT_NEAR(r.y, c.expected.y, 1e-6);
        EXPECT_NEAR(r.width, c.expected.width, 1e-6);
        EXPECT_NEAR(r.height, c.expected.height, 1e-6);
    }
}

TEST(RectangleUtilTest, PixelPerfectUsesWholeFactorsAndOtherModesAreRefused) {
    Rectangle r = RectangleUtil::fit(Rectangle(0, 0, 100, 100), Rectangle(0, 0, 250, 300), "showAll", true);
    // With pixel-perfect on, the ratio 2.5 drops to the whole factor 2, giving 200x200 centred at
    // (25, 50) in 250x300.
    EXPECT_EQ(r, Rectangle(25, 50, 200, 200));
    r = RectangleUtil::fit(Rectangle(0, 0, 90, 90), Rectangle(0, 0, 40, 40), "showAll", true);
    EXPECT_EQ(r, Rectangle(5, 5, 30, 30));  // 0.44 becomes 1/3
    EXPECT_THROW(RectangleUtil::fit(Rectangle(0, 0, 1, 1), Rectangle(0, 0, 2, 2), "noBorder"), std::invalid_argument);
}

TEST(RectangleTest, IntersectsIsStrictAndIgnoresEmptyRectangles) {
    struct Case {
        Rectangle a, b;
        bool expected;
    };
    const Case cases[] = {
        {{0, 0, 10, 10}, {5, 5, 10, 10}, true},
        {{0, 0, 10, 10}, {10, 0, 10, 10}, false},    // shares the right edge
        {{0, 0, 10, 10}, {0, 10, 10, 10}, false},    // shares the bottom edge
        {{0, 0, 10, 10}, {9.999, 9.999, 1, 1}, true},
        {{0, 0, 10, 10}, {2, 2, 0, 5}, false},       // zero width inside
        {{0, 0, 10, 10}, {2, 2, 5, 0}, false},       // zero height inside
        {{0, 0, 10, 10}, {2, 2, 3, 3}, true},        // contained
        {{0, 0, 10, 10}, {-5, 3, 30, 1}, true},      // crossing bar
        {{0, 0, 10, 10}, {11, 0, 5, 5}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.intersects(c.b), c.expected) << c.b.x << "," << c.b.y << " " << c.b.width << "x" << c.b.height;
        // Each case is checked both ways round, so intersects must be symmetric.
        EXPECT_EQ(c.b.intersects(c.a), c.expected);
    }
}

TEST(RectangleTest, ContainsIsHalfOpenAndUnionSpansBoth) {
    Rectangle r(0, 0, 10, 10);
    EXPECT_TRUE(r.contains(0, 0));
    EXPECT_TRUE(r.contains(9.99, 9.99));
    EXPECT_FALSE(r.contains(10, 5));
    EXPECT_FALSE(r.contains(5, 10));
    // An empty rectangle still widens the union to its corner, here (20, -5), so the span is 20
    // wide and 15 high.
    EXPECT_EQ(r.unionWith(Rectangle(20, -5, 0, 0)), Rectangle(0, -5, 20, 15));
}

TEST(MatrixTest, ConcatAppliesInOrderAndInvertUndoes) {
    Matrix m;
    m.scale(2, 3);
    m.rotate(std::numbers::pi / 2);
    m.translate(10, 20);
    Point p = m.transformPoint(Point(1, 1));  // (2,3) -> (-3,2) -> (7,22)
    EXPECT_NEAR(p.x, 7, 1e-12);
    EXPECT_NEAR(p.y, 22, 1e-12);
    Point back = m.inverted().transformPoint(p);
    EXPECT_NEAR(back.x, 1, 1e-12);
    EXPECT_NEAR(back.y, 1, 1e-12);

    Matrix flat(0, 0, 0, 1, 5, 5);
    // invert reports false for a matrix with no inverse, and afterwards (3, 4) is expected to land
    // on the origin.
    EXPECT_FALSE(flat.invert());
    EXPECT_EQ(flat.transformPoint(Point(3, 4)), Point(0, 0));
}
