/*
 * Converts doubles to int without undefined behaviour on NaN or out-of-range values, and parses
 * integers by hand so that overflow clamps rather than fails.
 */
#include "platform/lang/Std.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>

int Std::toInt(double value) {
    // NaN compares false with every bound, so it must be caught before the range checks.
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    // Reached only strictly inside the range, where the cast is defined and truncates: 2.9 gives 2
    // and -2.9 gives -2.
    return static_cast<int>(value);
}

std::optional<int> Std::parseInt(const std::string& text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && (text[i] == ' ' || (text[i] >= 9 && text[i] <= 13))) ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int base = 10;
    // "0x" counts as a prefix only when a hex digit follows it; "0xg" reads as decimal 0, stopping
    // at the 'x'.
    if (i + 2 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
        std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
        base = 16;
        i += 2;
    }
    // One past INT_MAX, so that "-2147483648" can reach INT_MIN. Clamping at every digit keeps
    // value * 16 + 15 far from int64 overflow.
    const std::int64_t limit = static_cast<std::int64_t>(std::numeric_limits<int>::max()) + 1;
    std::int64_t value = 0;
    bool anyDigit = false;
    for (; i < n; ++i) {
        const char c = text[i];
        int digit;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (base == 16 && c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (base == 16 && c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else {
            break;
        }
        anyDigit = true;
        value = std::min(value * base + digit, limit);
    }
    // A sign or blanks alone, or an empty string, give no value.
    if (!anyDigit) return std::nullopt;
    // value is at most limit, so the negation is at least INT_MIN and fits.
    if (negative) return static_cast<int>(-value);
    // A positive value clamped at limit comes back one lower, as INT_MAX.
    return static_cast<int>(std::min<std::int64_t>(value, std::numeric_limits<int>::max()));
}
