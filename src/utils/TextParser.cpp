/*
 * Sorts words into two lists for the opponents' rules. One filter sorts by byte length between two
 * integer parameters. The other checks whether any of several syllables occurs at the start, at
 * the end or anywhere, with holdsSyllable searching the allowed start positions.
 */
#include "utils/TextParser.h"

#include <optional>

#include "platform/lang/Std.h"

namespace {

bool holdsSyllable(const std::string& word, const std::string& syllable, const std::string& position) {
    const long w = static_cast<long>(word.size());
    const long s = static_cast<long>(syllable.size());
    // An empty syllable matches nothing.
    if (s == 0) return false;
    long first = 0;
    long last = w - 1;
    if (position == "debut") {
        // "debut" allows starts 0 to s-1: for the word "xaba" and the syllable "ab", starts 0 and
        // 1 are tried, and 1 matches.
        last = s - 1;
    } else if (position == "fin") {
        // "fin" allows starts w-s to w-1, but only w-s leaves room for the whole syllable, so it
        // must end the word. A word shorter than the syllable gives a negative start, which the
        // bounds check skips.
        first = w - s;
    }
    for (long k = first; k <= last; ++k) {
        if (k >= 0 && k + s <= w && word.compare(k, s, syllable) == 0) return true;
    }
    return false;
}

}  // namespace

void TextParser::length(const std::vector<std::string>& words, const std::vector<std::string>& parameters,
                        std::vector<std::string>& inside, std::vector<std::string>& outside) {
    const std::optional<int> smallest = parameters.empty() ? std::nullopt : Std::parseInt(parameters[0]);
    const std::optional<int> largest = parameters.size() < 2 ? std::nullopt : Std::parseInt(parameters[1]);
    // Counted once: the receiving lists may be the word list itself.
    const std::size_t count = words.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The word is copied because pushing into a receiving list that is the word list itself
        // may reallocate it.
        const std::string word = words[i];
        const auto n = static_cast<long>(word.size());
        // A missing or unparsable bound sends every word outside. With parameters "3" and "5",
        // "chat" (4) goes inside and "ou" (2) outside.
        if (smallest && largest && n >= *smallest && n <= *largest) {
            inside.push_back(word);
        } else {
            outside.push_back(word);
        }
    }
}

void TextParser::syllabe(const std::vector<std::string>& words, const std::vector<std::string>& syllables,
                         const std::string& position, std::vector<std::string>& matching,
                         std::vector<std::string>& others) {
    const std::size_t count = words.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::string word = words[i];
        bool found = false;
        for (const std::string& syllable : syllables) {
            if (holdsSyllable(word, syllable, position)) {
                found = true;
                break;
            }
        }
        (found ? matching : others).push_back(word);
    }
}
