/*
 * Checks the Latin-1 conversion in Utf8 and the trim, split and replace helpers of StringTools.
 * Utf8::decode maps each code point to a single byte and throws a Utf8Error whose message names
 * the reason; encode turns those bytes back into UTF-8.
 */
#include <gtest/gtest.h>

#include "platform/lang/StringTools.h"
#include "platform/lang/Utf8.h"

TEST(Utf8, DecodesToOneBytePerCharacterAndBack) {
    const std::string foret = "for\xC3\xAA" "t";
    const std::string decoded = Utf8::decode(foret);
    // Five bytes, because the two-byte ê becomes the single byte 0xEA.
    ASSERT_EQ(decoded.size(), 5u);
    EXPECT_EQ(static_cast<unsigned char>(decoded[3]), 0xEA);
    EXPECT_EQ(Utf8::encode(decoded), foret);
    EXPECT_EQ(Utf8::decode("\xC3\xBF"), "\xFF");
    EXPECT_EQ(Utf8::decode(""), "");
}

TEST(Utf8, RefusesWhatHasNoOneByteForm) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Messages tell apart code points above 255, sequences cut short at the end, and malformed
    // ones such as overlong forms, surrogates and stray bytes.
    const Case cases[] = {
        {"c\xC5\x93ur", "U+0153 above 255"},  // œ
        {"\xE2\x82\xAC", "U+20AC above 255"},
        {"ab\xC3", "truncated"},
        {"\xC3(", "invalid"},
        {"\xC0\xAF", "invalid"},  // overlong
        {"\xED\xA0\x80", "invalid"},  // surrogate
        {"\xFF", "invalid"},
    };
    for (const Case& c : cases) {
        try {
            Utf8::decode(c.text);
            ADD_FAILURE() << c.text;
        } catch (const Utf8Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(StringTools, TrimsCodesNineToThirteenAndSpace) {
    EXPECT_EQ(StringTools::trim("\t\n\v\f\r x y \r\n"), "x y");
    EXPECT_EQ(StringTools::trim(" \t "), "");
    // Only bytes 9 to 13 and space count as blanks; the Latin-1 no-break byte 0xA0 stays.
    EXPECT_EQ(StringTools::trim("\xA0x"), "\xA0x");
}

TEST(StringTools, SplitKeepsEmptyPieces) {
    using V = std::vector<std::string>;
    EXPECT_EQ(StringTools::split("\na\n\nb\n", "\n"), (V{"", "a", "", "b", ""}));
    EXPECT_EQ(StringTools::split("", "\n"), (V{""}));
    EXPECT_EQ(StringTools::split("a--b", "--"), (V{"a", "b"}));
    // An empty separator splits the text into single characters.
    EXPECT_EQ(StringTools::split("ab", ""), (V{"a", "b"}));
}

TEST(StringTools, ReplaceIsPlainLeftToRightWithoutOverlap) {
    EXPECT_EQ(StringTools::replace("belle lune", "le", "la"), "bella lune");
    // Matching resumes after each replacement, so "aaa" gives one match and inserted text is never
    // rescanned.
    EXPECT_EQ(StringTools::replace("aaa", "aa", "b"), "ba");
    EXPECT_EQ(StringTools::replace("une", "un", "une"), "unee");
    EXPECT_EQ(StringTools::replace("abc", "x", "y"), "abc");
}
