#pragma once
#include <string>
#include <vector>

// The two word filters of the opponents' rules. Words and parameters are one byte per
// character; each word is appended to exactly one of the two receiving lists, in order.
class TextParser {
public:
    // Inside when the first two parameters parse as integers and first <= length <= second.
    static void length(const std::vector<std::string>& words, const std::vector<std::string>& parameters,
                       std::vector<std::string>& inside, std::vector<std::string>& outside);
    // Matching when a syllable starts at one of the positions allowed by `position`:
    // "debut" the first S positions, "fin" the last S, anything else anywhere.
    static void syllabe(const std::vector<std::string>& words, const std::vector<std::string>& syllables,
                        const std::string& position, std::vector<std::string>& matching,
                        std::vector<std::string>& others);
};
