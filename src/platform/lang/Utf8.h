#pragma once
#include <stdexcept>
#include <string>

// Conversion between UTF-8 and text of one byte per character (Latin-1), the form in which
// the game compares and measures words.
class Utf8 {
public:
    // Throws Utf8Error on malformed UTF-8 or on a character above 255.
    static std::string decode(const std::string& utf8);
    static std::string encode(const std::string& latin1);
};

class Utf8Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
