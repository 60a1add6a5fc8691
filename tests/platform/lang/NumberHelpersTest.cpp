/*
 * Pins down the parsing, truncation, rounding and seeded random rules of Std and Math with
 * table-driven cases, each row pairing an input with its exact expected result.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "platform/lang/Math.h"
#include "platform/lang/Std.h"

TEST(Std, ParseIntForms) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    // Leading blanks are skipped but a blank after the sign is not; reading stops at the first
    // unusable character, so "0x" still yields the 0 already read, text with no digit gives
    // nullopt, and 99999999999 clamps to INT_MAX.
    const Case cases[] = {
        {"3", 3},          {"  \t42abc", 42},  {"-7", -7},         {"+8", 8},
        {"0x1F", 31},      {"-0x10", -16},     {"0x", 0},          {"0xg", 0},
        {"007", 7},        {"3.9", 3},         {"", std::nullopt}, {"   ", std::nullopt},
        {"abc", std::nullopt}, {"-", std::nullopt}, {"- 3", std::nullopt}, {"on", std::nullopt},
        {"99999999999", INT_MAX}, {"-2147483648", INT_MIN},
    };
    for (const Case& c : cases) EXPECT_EQ(Std::parseInt(c.text), c.value) << '"' << c.text << '"';
}

TEST(Std, ToIntTruncatesTowardZero) {
    EXPECT_EQ(Std::toInt(2.9), 2);
    EXPECT_EQ(Std::toInt(-2.9), -2);
    EXPECT_EQ(Std::toInt(-0.5), 0);
    // NaN gives 0 and out-of-range values clamp to the int limits.
    EXPECT_EQ(Std::toInt(NAN), 0);
    EXPECT_EQ(Std::toInt(1e20), INT_MAX);
    EXPECT_EQ(Std::toInt(-1e20), INT_MIN);
}

TEST(Math, RoundTiesGoUp) {
    // Halves round toward positive infinity, so -1.5 gives -1 and -0.5 gives 0, unlike std::round.
    const std::pair<double, int> cases[] = {{0.5, 1}, {1.5, 2}, {2.5, 3}, {-0.5, 0},
                                            {-1.5, -1}, {-0.51, -1}, {0.49, 0}, {4.4999, 4}};
    for (auto [v, expected] : cases) EXPECT_EQ(Math::round(v), expected) << v;
    EXPECT_EQ(Math::floor(-0.1), -1);
}

TEST(Math, RandomIsSeedableAndInUnitRange) {
    Math::seed(1234);
    std::vector<double> first;
    for (int i = 0; i < 1000; ++i) first.push_back(Math::random());
    Math::seed(1234);
    double sum = 0;
    for (int i = 0; i < 1000; ++i) {
        const double r = Math::random();
        EXPECT_EQ(r, first[i]);
        EXPECT_GE(r, 0.0);
        EXPECT_LT(r, 1.0);
        sum += r;
    }
    // A loose check that 1000 draws spread evenly over [0, 1).
    EXPECT_NEAR(sum / 1000, 0.5, 0.05);
}
