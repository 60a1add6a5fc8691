/*
 * Tests TextParser's two word sorters, which append each word of a list to either a good or a bad
 * list. length() keeps words whose byte count lies between two numeric bounds. syllabe() keeps
 * words holding one of the syllables at the start, at the end or anywhere. The helpers run a
 * sorter into fresh lists, and every case also checks that each word lands in exactly one list.
 */
#include <gtest/gtest.h>

#include "utils/TextParser.h"

namespace {

using Words = std::vector<std::string>;

struct Split {
    Words good, bad;
};

Split byLength(const Words& words, const Words& parameters) {
    Split s;
    TextParser::length(words, parameters, s.good, s.bad);
    return s;
}

Split bySyllable(const Words& words, const Words& syllables, const std::string& position) {
    Split s;
    TextParser::syllabe(words, syllables, position, s.good, s.bad);
    return s;
}

}  // namespace

TEST(TextParser, LengthKeepsWordsWithinBothBounds) {
    // Lengths are 0, 3, 4, 5 and 6 bytes, and the last word has 5 bytes.
    const Words words = {"", "abc", "abcd", "abcde", "abcdef", "for\xEAt"};
    struct Case {
        Words parameters;
        Words good;
    };
    // Bounds are inclusive, so {"3","5"} keeps lengths 3 to 5. A leading space and trailing text
    // around a number are ignored, and a third parameter changes nothing. One parameter, reversed
    // bounds, none at all, or a non-number keeps nothing.
    const Case cases[] = {
        {{"3", "5"}, {"abc", "abcd", "abcde", "for\xEAt"}},
        {{" 3 lettres", "5", "1"}, {"abc", "abcd", "abcde", "for\xEAt"}},
        {{"0", "0"}, {""}},
        {{"3"}, {}},
        {{"5", "3"}, {}},
        {{}, {}},
        {{"trois", "5"}, {}},
        {{"3", "cinq"}, {}},
    };
    for (const Case& c : cases) {
        const Split s = byLength(words, c.parameters);
        EXPECT_EQ(s.good, c.good) << testing::PrintToString(c.parameters);
        EXPECT_EQ(s.good.size() + s.bad.size(), words.size());
    }
}

TEST(TextParser, SyllableByPosition) {
    const Words words = {"bon", "chanson", "bont\xE9", "onde"};
    struct Case {
        std::string position;
        Words good;
    };
    // "fin" keeps words ending in the syllable. "debut" keeps "bon", "onde" and the word whose
    // "on" starts at index 1, but not "chanson", whose "on" starts at index 5.
    const Case cases[] = {
        {"fin", {"bon", "chanson"}},
        {"debut", {"bon", "bont\xE9", "onde"}},
        {"partout", words},
        {"", words},
        {"Fin", words},     // compared exactly: anything but "fin"/"debut" is anywhere
        {" debut", words},
    };
    for (const Case& c : cases) {
        const Split s = bySyllable(words, {"on"}, c.position);
        EXPECT_EQ(s.good, c.good) << '"' << c.position << '"';
        EXPECT_EQ(s.good.size() + s.bad.size(), words.size());
    }
}

TEST(TextParser, SyllableEdgeCases) {
    // "debut" allows the first S start positions: "ra" in brave (1) but not in tirade (2).
    EXPECT_EQ(bySyllable({"brave", "tirade", "ra"}, {"ra"}, "debut").good, (Words{"brave", "ra"}));
    // Accented letters are their own bytes.
    const Split accent = bySyllable({"for\xEAt", "\xE9t\xE9", "b\xE9" "b\xE9", "ete"}, {"\xE9"}, "");
    EXPECT_EQ(accent.good, (Words{"\xE9t\xE9", "b\xE9" "b\xE9"}));
    EXPECT_EQ(accent.bad, (Words{"for\xEAt", "ete"}));
    // Any syllable of the list will do, and a syllable longer than the word never matches.
    EXPECT_EQ(bySyllable({"ibi", "bi", "gazon"}, {"ga", "ro", "bi"}, "fin").good, (Words{"ibi", "bi"}));
    EXPECT_EQ(bySyllable({"on"}, {"ont"}, "fin").good, Words{});
    // Empty syllables and empty words never match; case matters.
    EXPECT_EQ(bySyllable({"bon", ""}, {""}, "").bad, (Words{"bon", ""}));
    EXPECT_EQ(bySyllable({"", "On", "bon"}, {"on"}, "").good, Words{"bon"});
}

TEST(TextParser, OnlyAppendsToTheReceivingLists) {
    Words good = {"avant"};
    Words bad = {"aussi"};
    // "abc" fits 2 to 4 and "a" does not. Both are appended after the entries already there, which
    // are never cleared.
    TextParser::length({"abc", "a"}, {"2", "4"}, good, bad);
    TextParser::syllabe({"on", "x"}, {"on"}, "", good, bad);
    EXPECT_EQ(good, (Words{"avant", "abc", "on"}));
    EXPECT_EQ(bad, (Words{"aussi", "a", "x"}));
}
