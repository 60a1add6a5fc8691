/*
 * Checks that SortY::sort returns the y difference of two objects truncated toward zero: -3.7
 * gives -3, 0.9 gives 0.
 */
#include <gtest/gtest.h>

#include "platform/display/Quad.h"
#include "utils/SortY.h"

TEST(SortY, TruncatesTheHeightDifference) {
    const struct {
        double a, b;
        int expected;
    } cases[] = {{100.9, 100.0, 0}, {100.0, 101.5, -1}, {101.5, 100.0, 1}, {-3.7, 0, -3}};
    for (const auto& c : cases) {
        Quad a(1, 1), b(1, 1);
        a.setY(c.a);
        b.setY(c.b);
        EXPECT_EQ(SortY::sort(a, b), c.expected) << c.a << " vs " << c.b;
    }
}
