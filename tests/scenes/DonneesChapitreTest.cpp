/*
 * Checks how DonneesChapitre turns the opponent file and the word-list files into the game's
 * shared Constants: which opponent is drawn, the score and gender its type picks, the good and bad
 * word lists its rules build, the traces printed and the errors raised on bad data. Each test
 * edits `files`, then install() builds an AssetManager from them and puts it in
 * Interface::sAssets, so edits made after install() reach no scene. A DonneesChapitre must be
 * built after install(), because its constructor counts the opponents from the store. SetUp and
 * TearDown save and restore the store and the Constants that setupData writes.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "harness/FreshConstants.h"
#include "platform/lang/Math.h"
#include "platform/lang/Utf8.h"
#include "platform/lang/Xml.h"
#include "scenes/DonneesChapitre.h"
#include "shell/Constants.h"
#include "shell/Interface.h"
#include "platform/textures/AssetManager.h"

namespace {

using Words = std::vector<std::string>;

// Runs f with standard output captured (setupData traces every call); returns the output.
template <class F>
std::string quietly(F f) {
    // On a throw the capture is ended before rethrowing, so a failing call does not leave standard
    // output captured for the tests that follow.
    testing::internal::CaptureStdout();
    try {
        f();
    } catch (...) {
        testing::internal::GetCapturedStdout();
        throw;
    }
    return testing::internal::GetCapturedStdout();
}

// A store holding small data files; the scene reads them through Interface::assets().
class DonneesChapitreData : public testing::Test {
protected:
    void SetUp() override {
        mSaved = Interface::sAssets;
        files = {
            {"xmlLexiqueNomsMasculins", "<noms>lion\nchaton</noms>"},
            {"xmlLexiqueNomsFeminins", "<noms>lionne\nchatte</noms>"},
            {"xmlLexiqueVerbes", "<verbes>chanter\nrire</verbes>"},
            {"xmlLexiqueAdjectifsMasculins", "<adjectifs>doux\ngentil</adjectifs>"},
            {"xmlLexiqueAdjectifsFeminins", "<adjectifs>douce\ngentille</adjectifs>"},
        };
        // -1 and "null" mark that no opponent has been drawn yet, so each test starts from the
        // same draw state.
        Constants::opposant = -1;
        Constants::opposantGenre = "null";
        Constants::scoreMin = 0;
    }
    void TearDown() override {
        Interface::sAssets = mSaved;
        restoreConstants();
    }

    void install() {
        auto store = std::make_shared<AssetManager>();
        for (const auto& [name, text] : files) store->addXml(name, *Xml::parse(text).firstElement());
        Interface::sAssets = store;
    }

    // The opponent under test comes first; a plain second one lets the draw land on it.
    void setOpponent(const std::string& perso) {
        files["xmlPersos"] = "<persos>" + perso + "<perso type=\"ogre\"/></persos>";
    }

    // Runs the draw so that it picks the first opponent; returns the traces.
    std::string setupFirstOpponent() {
        // The constructor sees two opponents and stores 1, the last index, so opposantsNombre
        // holds the highest index, not the count.
        install();
        DonneesChapitre scene;
        EXPECT_EQ(scene.opposantsNombre, 1);
        // Marking opponent 1 as the previous one makes the draw take 0, since it never repeats:
        // with two opponents the result is certain whatever the random source gives.
        Constants::opposant = 1;
        const std::string out = quietly([&] { scene.setupData(); });
        EXPECT_EQ(Constants::opposant, 0);
        EXPECT_EQ(scene.opposantPrecedant, 1);
        return out;
    }

    std::string errorOf(const std::string& perso) {
        setOpponent(perso);
        try {
            setupFirstOpponent();
        } catch (const std::exception& e) {
            return e.what();
        }
        return "no error";
    }

    std::map<std::string, std::string> files;

private:
    std::shared_ptr<AssetManager> mSaved;
};

// Keeps only lines ended by '\n': "a\nb" gives {"a"}, and empty output gives no lines.
Words linesOf(const std::string& out) {
    Words lines;
    std::size_t start = 0;
    for (std::size_t at; (at = out.find('\n', start)) != std::string::npos; start = at + 1)
        lines.push_back(out.substr(start, at - start));
    return lines;
}

// "DonneesChapitre.cpp:<line>: <message>"
void expectTrace(const std::string& line, const std::string& message) {
    const std::string prefix = "DonneesChapitre.cpp:";
    // rfind from position 0 only matches at the start, so this checks that the line begins with
    // the prefix.
    ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
    const std::size_t colon = line.find(": ", prefix.size());
    ASSERT_NE(colon, std::string::npos) << line;
    // For "DonneesChapitre.cpp:120: [a,b]" the number is "120" and the message "[a,b]"; only
    // digits are required, not a particular value.
    const std::string number = line.substr(prefix.size(), colon - prefix.size());
    EXPECT_FALSE(number.empty());
    EXPECT_EQ(number.find_first_not_of("0123456789"), std::string::npos) << line;
    EXPECT_EQ(line.substr(colon + 2), message);
}

// Length 0 to 99 lets every word pass, empty lines included, so the good lists hold the whole
// lexicon and the bad lists stay empty.
const char* kAllWords = "<regle type=\"longueur\"><parametre>0</parametre><parametre>99</parametre></regle>";

}  // namespace

TEST_F(DonneesChapitreData, ReadsEveryLineTrimmedAndDecodedEmptyOnesIncluded) {
    // Split on '\n' this text gives "", "chat", " \tchien \r", "" and ""; each is trimmed and none
    // is dropped.
    files["xmlLexiqueNomsMasculins"] = "<noms>\nchat\n \tchien \r\n\n</noms>";
    files["xmlLexiqueVerbes"] = "<verbes>for\xC3\xAAt\na &amp; b</verbes>";
    setOpponent(std::string("<perso type=\"dragon\">") + kAllWords + "</perso>");
    setupFirstOpponent();
    // A dragon reads the masculine nouns.
    EXPECT_EQ(*Constants::bonLexiqueNoms, (Words{"", "chat", "chien", "", ""}));
    // Printed back as XML: the ampersand comes back as an entity.
    EXPECT_EQ(*Constants::bonLexiqueVerbes, (Words{"for\xEAt", "a &amp; b"}));
    EXPECT_TRUE(Constants::mauvaisLexiqueNoms->empty());
}

TEST_F(DonneesChapitreData, TypeChoosesScoreAndGenderOfTheLists) {
    struct Case {
        std::string type;
        int scoreMin;
        Words noms, adjectifs;
    };
    const Case cases[] = {
        {"dragon", 7, {"lion", "chaton"}, {"doux", "gentil"}},
        {"fee", 5, {"lionne", "chatte"}, {"douce", "gentille"}},
        {"ogre", 4, {"lion", "chaton"}, {"doux", "gentil"}},
        {"sorciere", 6, {"lionne", "chatte"}, {"douce", "gentille"}},
        {"troll", 42, {"lion", "chaton"}, {"doux", "gentil"}},
    };
    for (const Case& c : cases) {
        // 42 is set before each case so the troll case shows that an unknown type leaves scoreMin
        // as it was and falls back to the masculine lists.
        Constants::scoreMin = 42;
        setOpponent("<perso type=\"" + c.type + "\">" + kAllWords + "</perso>");
        setupFirstOpponent();
        EXPECT_EQ(Constants::opposantGenre, c.type);
        EXPECT_EQ(Constants::scoreMin, c.scoreMin) << c.type;
        EXPECT_EQ(*Constants::bonLexiqueNoms, c.noms) << c.type;
        EXPECT_EQ(*Constants::bonLexiqueVerbes, (Words{"chanter", "rire"})) << c.type;
        EXPECT_EQ(*Constants::bonLexiqueAdjectifs, c.adjectifs) << c.type;
    }
}

TEST_F(DonneesChapitreData, RulesShareTheirParametersAndLastPosition) {
    files["xmlLexiqueNomsMasculins"] = "<noms>bond\nbonbon\nloup</noms>";
    setOpponent(
        "<perso type=\"ogre\">"
        "<regle type=\"longueur\"><parametre>3</parametre><parametre>5</parametre></regle>"
        "<autre/>"
        "<regle type=\"syllabe\"><position>fin</position><parametre>on</parametre><position>x</position></regle>"
        "</perso>");
    setupFirstOpponent();
    // The syllable rule sees "3", "5" and "on", anywhere; each rule appends every word once.
    EXPECT_EQ(*Constants::bonLexiqueNoms, (Words{"bond", "loup", "bond", "bonbon"}));
    EXPECT_EQ(*Constants::mauvaisLexiqueNoms, (Words{"bonbon", "loup"}));
}

TEST_F(DonneesChapitreData, UnknownRuleTypeAndNoRuleLeaveTheListsEmpty) {
    for (const char* perso : {"<perso type=\"fee\"/>",
                              "<perso type=\"fee\"><regle><parametre>1</parametre></regle>"
                              "<regle type=\"rime\"><parametre>1</parametre></regle></perso>"}) {
        setOpponent(perso);
        const std::string out = setupFirstOpponent();
        // The lists must exist even when no rule fills them, so the pointer is checked before it
        // is read.
        for (const auto* list : {&Constants::bonLexiqueNoms, &Constants::mauvaisLexiqueNoms,
                                 &Constants::bonLexiqueVerbes, &Constants::mauvaisLexiqueVerbes,
                                 &Constants::bonLexiqueAdjectifs, &Constants::mauvaisLexiqueAdjectifs}) {
            ASSERT_TRUE(*list);
            EXPECT_TRUE((*list)->empty());
        }
        const Words lines = linesOf(out);
        // Three trace lines come out even with no rules: one per good list.
        ASSERT_EQ(lines.size(), 3u);
        for (const std::string& line : lines) expectTrace(line, "[]");
    }
}

TEST_F(DonneesChapitreData, TracesTheThreeGoodListsInUtf8) {
    // A fairy reads the feminine lists, so this UTF-8 "é" goes through the noun list and is
    // expected back re-encoded as UTF-8 in the trace.
    files["xmlLexiqueNomsFeminins"] = "<noms>f\xC3\xA9" "e\nlune</noms>";
    setOpponent(std::string("<perso type=\"fee\">") + kAllWords + "</perso>");
    const std::string out = setupFirstOpponent();
    const Words lines = linesOf(out);
    ASSERT_EQ(lines.size(), 3u);
    // The traces come in the order nouns, verbs, adjectives.
    expectTrace(lines[0], "[f\xC3\xA9" "e,lune]");
    expectTrace(lines[1], "[chanter,rire]");
    expectTrace(lines[2], "[douce,gentille]");
}

TEST_F(DonneesChapitreData, MalformedDataGivesAnErrorNamingTheFile) {
    struct Case {
        std::string perso;
        std::string message;
    };
    const Case cases[] = {
        {"<perso type=\"fee\"><regle type=\"syllabe\"><parametre/></regle></perso>",
         "xmlPersos: <parametre> on line 1 is empty"},
        {"<perso type=\"fee\"><regle type=\"syllabe\"><position></position></regle></perso>",
         "xmlPersos: <position> on line 1 is empty"},
        {"<perso type=\"fee\"><regle type=\"syllabe\"><parametre><b/></parametre></regle></perso>",
         "xmlPersos: <parametre> on line 1 holds more than text"},
        {"<perso type=\"fee\"><regle type=\"syllabe\"><parametre>c\xC5\x93ur</parametre></regle></perso>",
         "xmlPersos: <parametre> on line 1: character U+0153 above 255"},
    };
    for (const Case& c : cases) {
        // Only the message's start is compared; errorOf runs a second time only to print the
        // message if the check fails.
        EXPECT_EQ(errorOf(c.perso).rfind(c.message, 0), 0u) << errorOf(c.perso);
    }
}

TEST_F(DonneesChapitreData, BadWordListsGiveAnErrorNamingTheFile) {
    // U+0153 does not fit in one byte; its line number counts within the word list, where it is
    // the third line.
    files["xmlLexiqueVerbes"] = "<verbes>chanter\nrire\nc\xC5\x93ur</verbes>";
    const std::string accent = errorOf("<perso type=\"ogre\"/>");
    EXPECT_EQ(accent.rfind("xmlLexiqueVerbes: line 3: character U+0153 above 255", 0), 0u) << accent;

    // An element with no text at all is refused, unlike the empty lines kept by the first test.
    files["xmlLexiqueVerbes"] = "<verbes/>";
    EXPECT_EQ(errorOf("<perso type=\"ogre\"/>"), "xmlLexiqueVerbes: <verbes> on line 1 holds no words");

    // Removing the entry makes install() leave that name out of the store entirely.
    files.erase("xmlLexiqueVerbes");
    EXPECT_EQ(errorOf("<perso type=\"ogre\"/>"), "xmlLexiqueVerbes: not in the asset store");
}

TEST_F(DonneesChapitreData, FewerThanTwoOpponentsAreRefused) {
    for (const char* persos : {"<persos/>", "<persos><perso type=\"fee\"/></persos>"}) {
        files["xmlPersos"] = persos;
        install();
        DonneesChapitre scene;
        // setupData must throw for zero or one opponent; reaching ADD_FAILURE means it returned
        // normally.
        try {
            scene.setupData();
            ADD_FAILURE() << persos;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()).rfind("xmlPersos: at least two opponents", 0), 0u) << e.what();
        }
    }
}

TEST_F(DonneesChapitreData, WithoutStoreTheConstructorCountsNothing) {
    // With no store installed the constructor leaves opposantsNombre at -1 instead of failing.
    Interface::sAssets = nullptr;
    EXPECT_EQ(DonneesChapitre().opposantsNombre, -1);
}

TEST_F(DonneesChapitreData, DrawFavoursTheMiddleAndNeverRepeats) {
    std::string persos = "<persos>";
    for (int i = 0; i < 16; ++i) persos += "<perso type=\"ogre\"/>\n";
    files["xmlPersos"] = persos + "</persos>";
    install();
    DonneesChapitre scene;
    // Sixteen opponents give 15, the last index.
    ASSERT_EQ(scene.opposantsNombre, 15);
    // A fixed seed makes the counts repeat from run to run, so the 25% margin cannot fail by
    // chance on one run and pass on the next.
    Math::seed(20240611);

    // A first draw of a book: ends come with probability 1/30, the others 1/15.
    const int draws = 6000;
    std::vector<int> counts(16, 0);
    quietly([&] {
        for (int i = 0; i < draws; ++i) {
            // Resetting to -1 makes each of these draws a first draw, with nothing to avoid.
            Constants::opposant = -1;
            scene.setupData();
            // at() throws if the draw ever returns an index outside 0..15.
            ++counts.at(Constants::opposant);
        }
    });
    // Chapters in a row.
    struct Chapter {
        int before, precedant, drawn;
    };
    std::vector<Chapter> chapters;
    quietly([&] {
        for (int i = 0; i < 2000; ++i) {
            // Here the opponent is not reset, so each call must avoid the one drawn by the call
            // before.
            const int before = Constants::opposant;
            scene.setupData();
            chapters.push_back({before, scene.opposantPrecedant, Constants::opposant});
        }
    });
    for (const Chapter& c : chapters) {
        ASSERT_EQ(c.precedant, c.before);
        ASSERT_NE(c.drawn, c.before);
    }

    for (int i = 0; i < 16; ++i) {
        // Ends expect 6000 / 30 = 200 draws and middle indexes 6000 / 15 = 400, each within 25%:
        // 150 to 250 and 300 to 500. The shares add to one: 2/30 + 14/15.
        const double expected = draws / ((i == 0 || i == 15) ? 30.0 : 15.0);
        EXPECT_NEAR(counts[i], expected, expected * 0.25) << "index " << i;
    }
}

TEST_F(DonneesChapitreData, TwoOpponentsAlternate) {
    files["xmlPersos"] = "<persos><perso type=\"fee\"/><perso type=\"ogre\"/></persos>";
    install();
    DonneesChapitre scene;
    Math::seed(7);
    std::vector<int> seen;
    std::vector<std::string> genres;
    quietly([&] {
        // The first of the 21 draws starts from -1 and may pick either; every later one is forced
        // to the other opponent.
        for (int i = 0; i < 21; ++i) {
            scene.setupData();
            seen.push_back(Constants::opposant);
            genres.push_back(Constants::opposantGenre);
        }
    });
    // The genre follows the index drawn: index 0 is the fairy and index 1 the ogre, as in the
    // file.
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(genres[i], seen[i] == 0 ? "fee" : "ogre");
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_EQ(seen[i], 1 - seen[i - 1]);
}
