/*
 * Trims blanks, splits and joins on literal separators, and builds replace on split then join, so
 * both share the same rules for empty and overlapping separators.
 */
#include "platform/lang/StringTools.h"

namespace {

// A fixed ASCII test: tab, line feed, vertical tab, form feed, carriage return and space, whatever
// the locale.
bool isSpace(char c) { return c == ' ' || (c >= 9 && c <= 13); }

}  // namespace

std::string StringTools::trim(const std::string& s) {
    std::size_t begin = 0;
    std::size_t end = s.size();
    while (begin < end && isSpace(s[begin])) ++begin;
    while (end > begin && isSpace(s[end - 1])) --end;
    return s.substr(begin, end - begin);
}

std::string StringTools::replace(const std::string& s, const std::string& sub, const std::string& by) {
    // For example "aXbXc" with sub "X" and by "-" splits into a, b, c and joins as "a-b-c".
    return join(split(s, sub), by);
}

std::vector<std::string> StringTools::split(const std::string& s, const std::string& separator) {
    std::vector<std::string> pieces;
    if (separator.empty()) {
        // An empty s gives no pieces here.
        for (char c : s) pieces.emplace_back(1, c);
        return pieces;
    }
    std::size_t start = 0;
    for (std::size_t at = s.find(separator); at != std::string::npos; at = s.find(separator, start)) {
        pieces.push_back(s.substr(start, at - start));
        // Searching resumes after the whole separator: "aaa" split on "aa" gives "" and "a".
        start = at + separator.size();
    }
    // The tail is always added, so k separators give k + 1 pieces.
    pieces.push_back(s.substr(start));
    return pieces;
}

std::string StringTools::join(const std::vector<std::string>& pieces, const std::string& separator) {
    std::string out;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) out += separator;
        out += pieces[i];
    }
    return out;
}
