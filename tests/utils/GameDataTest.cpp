/*
 * Tests GameData's checks on the game's XML data: opponent lists, word lists, stanza text and word
 * lengths. Each text goes through Xml::parse and its first element is handed to the check. A
 * refusal is an exception whose message names the line at fault, and the tests look for an
 * expected fragment inside that message.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/lang/Xml.h"
#include "utils/GameData.h"

namespace {

// The message of what checkOpponents raises for the opponents, or "accepted".
std::string opponentsError(const std::string& opponents) {
    try {
        GameData::checkOpponents(*Xml::parse("<persos>\n" + opponents + "</persos>").firstElement());
    } catch (const std::exception& e) {
        return e.what();
    }
    return "accepted";
}

// Joins the given number of copies; zero or fewer gives an empty string.
std::string repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

}  // namespace

TEST(GameData, OpponentsTheBookCannotPlayAreRefusedWithTheirLine) {
    const std::string fee = "<perso type=\"fee\"><regle type=\"longueur\"/></perso>\n";
    const std::pair<std::string, std::string> cases[] = {
        {"", "at least two opponents are needed, found 0"},
        {fee, "at least two opponents are needed, found 1"},
        {fee + "<perso type=\"troll\"/>\n", "opponent 1 on line 3: type \"troll\" is none of fee, ogre, dragon, sorciere"},
        {fee + "<perso/>\n", "opponent 1 on line 3: type \"\" is none"},
        // The pages draw an opponent's pictures from its place among those of its type.
        {fee + "<perso type=\"ogre\"/>\n", "opponent 1 on line 3: an opponent of type \"ogre\" must be one of opponents 4 to 7"},
        // Rules that sort no word: every list of the chapter would stay empty.
        {fee + "<perso type=\"fee\"/>\n", "opponent 1 on line 3: no rule of type \"longueur\" or \"syllabe\""},
        {fee + "<perso type=\"fee\"><regle type=\"longeur\"/><regle/><autre type=\"syllabe\"/></perso>\n",
         "opponent 1 on line 3: no rule"},
        {repeat(fee, 5), "opponent 4 on line 6: an opponent of type \"fee\" must be one of opponents 0 to 3"},
        {fee + "<perso type=\"fee\"><regle type=\"longueur\"><parametre/></regle></perso>",
         "<parametre> on line 3 is empty"},
        {fee + "<perso type=\"fee\"><regle>\n<position><b/></position></regle></perso>",
         "<position> on line 4 holds more than text"},
        {fee + "<perso type=\"fee\"><regle><parametre>c\xC5\x93ur</parametre></regle></perso>",
         "<parametre> on line 3: character U+0153 above 255"},
    };
    // The fragment only has to appear somewhere in the message; on a miss the whole message is
    // printed.
    for (const auto& [opponents, message] : cases)
        EXPECT_NE(opponentsError(opponents).find(message), std::string::npos) << opponentsError(opponents);

    // An unknown rule type beside a known one is accepted, whereas an opponent with no known rule
    // at all is refused.
    const std::string ogre = "<perso type=\"ogre\"><regle type=\"inconnue\"/><regle type=\"syllabe\"/></perso>";
    // A full book: four opponents each of fee, ogre, dragon and sorciere, in that order, so each
    // sits at indexes its type allows (0 to 3, 4 to 7, 8 to 11, then 12).
    const std::string whole = repeat(fee, 4) + repeat(ogre, 4) +
                              repeat("<perso type=\"dragon\"><regle type=\"longueur\"/></perso>", 4) +
                              "<perso type=\"sorciere\"><regle type=\"syllabe\"><parametre><![CDATA[é]]></parametre>"
                              "<position>fin</position></regle></perso>";
    EXPECT_EQ(opponentsError(whole), "accepted");
    // Two fairies are the fewest opponents accepted.
    EXPECT_EQ(opponentsError(repeat(fee, 2)), "accepted");
}

TEST(GameData, WordListIsTheTextRightAfterTheRootTag) {
    // The text after <noms> is split at each newline, with \r and spaces trimmed and empty lines
    // kept. The leading line end and the two trailing ones give the three empty entries. The
    // expected accented word is in one-byte form.
    Xml list = *Xml::parse("<?xml version=\"1.0\"?>\n<noms>\r\n  chat \r\nforêt\n\n</noms>").firstElement();
    EXPECT_EQ(GameData::wordList(list), (GameData::Words{"", "chat", "for\xEAt", "", ""}));

    // Only text directly inside the root counts. Nested elements, comments and CDATA are all
    // refused.
    const std::pair<std::string, std::string> cases[] = {
        {"<noms/>", "<noms> on line 1 holds no words"},
        {"<noms><a><a>chat</a></a></noms>", "the words must come first in <noms>, as text; line 1 holds something else"},
        {"<noms><!-- liste -->chat</noms>", "holds something else"},
        {"<noms><![CDATA[chat]]></noms>", "holds something else"},
        {"<?xml version=\"1.0\"?>\n<noms>\nchat\nc\xC5\x93ur\n</noms>", "line 4: character U+0153 above 255"},
    };
    for (const auto& [text, message] : cases) {
        try {
            GameData::wordList(*Xml::parse(text).firstElement());
            // Reached only when wordList accepted a text that should have been refused.
            ADD_FAILURE() << text;
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

TEST(GameData, StanzaTextThatIsNotTextIsRefusedWithItsLine) {
    auto stanzasError = [](const std::string& stanzas) -> std::string {
        try {
            GameData::checkStanzas(*Xml::parse("<textes>\n" + stanzas + "</textes>").firstElement());
        } catch (const std::exception& e) {
            return e.what();
        }
        return "accepted";
    };
    const std::string hole = "<trou type=\"nom\"/>";
    const std::pair<std::string, std::string> cases[] = {
        {"<strophe>\n<vers><texte>a</texte><texte><b/></texte></vers></strophe>", "<texte> on line 3 must hold text"},
        // Empty pieces, unknown pieces and stanzas beyond the fifth are as playable as ever.
        {"<strophe><vers><texte/><image/>" + hole + "</vers></strophe>" + repeat("<strophe/>", 9), "accepted"},
    };
    for (const auto& [stanzas, message] : cases)
        EXPECT_NE(stanzasError(stanzas).find(message), std::string::npos) << stanzasError(stanzas);
}

TEST(GameData, WordsTooLongToBeShownWholeAreRefusedWithTheirLine) {
    // A word of exactly kLongestWord letters passes; one letter more is refused, and the message
    // gives 41 against 40.
    const std::string longest(GameData::kLongestWord, 'a');
    EXPECT_NO_THROW(GameData::checkWordList(*Xml::parse("<verbes>\naimer\n" + longest + "\n</verbes>").firstElement()));
    try {
        GameData::checkWordList(*Xml::parse("<verbes>\naimer\n" + longest + "s\n</verbes>").firstElement());
        ADD_FAILURE() << "accepted";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "line 3: a word of 41 letters, more than the 40 a word source shows whole");
    }
}
