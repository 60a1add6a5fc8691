#pragma once
#include <optional>
#include <string>

class Std {
public:
    // Truncates toward zero; NaN gives 0 and values beyond the int range give its ends.
    static int toInt(double value);
    // Leading blanks, an optional sign, then decimal digits or "0x" and hexadecimal digits;
    // reading stops at the first other character. No value without a digit. Values beyond
    // the int range give its ends.
    static std::optional<int> parseInt(const std::string& text);
};
