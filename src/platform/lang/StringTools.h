#pragma once
#include <string>
#include <vector>

class StringTools {
public:
    // Removes leading and trailing characters of codes 9 to 13 and 32.
    static std::string trim(const std::string& s);
    // Every occurrence of sub, left to right, without overlap. An empty sub puts `by`
    // between every two characters.
    static std::string replace(const std::string& s, const std::string& sub, const std::string& by);
    // Pieces between the separators, empty ones included ("" gives one empty piece). An empty
    // separator gives one piece per character.
    static std::vector<std::string> split(const std::string& s, const std::string& separator);
    static std::string join(const std::vector<std::string>& pieces, const std::string& separator);
};
