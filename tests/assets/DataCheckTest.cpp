#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "lang/Math.h"
#include "lang/StringTools.h"
#include "lang/Utf8.h"
#include "lang/Xml.h"
#include "scenes/GameScene.h"
#include "shell/Constants.h"
#include "shell/Interface.h"
#include "textures/AssetManager.h"

// Checks the game's data files in the repository: the word lists, the opponents and their
// rules, and the stanzas.
namespace {

using Words = std::vector<std::string>;

const char* const kWordLists[] = {"xmlLexiqueNomsMasculins", "xmlLexiqueNomsFeminins", "xmlLexiqueVerbes",
                                  "xmlLexiqueAdjectifsMasculins", "xmlLexiqueAdjectifsFeminins"};

Xml dataRoot(const std::string& name) {
    const std::string path = std::string(VERBOLUNE_SOURCE_DIR) + "/data/" + name + ".xml";
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    std::stringstream text;
    text << in.rdbuf();
    return *Xml::parse(text.str()).firstElement();
}

Words wordsOf(const std::string& name) {
    Words words;
    for (const std::string& line : StringTools::split(dataRoot(name).firstChild()->toString(), "\n")) {
        words.push_back(Utf8::decode(StringTools::trim(line)));
    }
    return words;
}

bool isLetter(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The text split into runs of letters and runs of anything else.
Words tokens(const std::string& text) {
    Words out;
    for (char c : text) {
        if (out.empty() || isLetter(out.back().back()) != isLetter(c)) out.emplace_back();
        out.back() += c;
    }
    return out;
}

std::string feminine(const std::string& text) {
    std::string s = StringTools::replace(text, "le", "la");
    s = StringTools::replace(s, "du", "de la");
    s = StringTools::replace(s, "Ton", "Ta");
    return StringTools::replace(s, "un", "une");
}

}  // namespace

TEST(DataCheck, WordListsAreLongCleanAndUnique) {
    for (const char* name : kWordLists) {
        Words words;
        ASSERT_NO_THROW(words = wordsOf(name)) << name;
        EXPECT_GE(words.size(), 150u) << name;
        std::set<std::string> seen;
        for (const std::string& word : words) {
            EXPECT_FALSE(word.empty()) << name;
            EXPECT_TRUE(seen.insert(word).second) << name << ": " << Utf8::encode(word) << " twice";
        }
    }
    EXPECT_EQ(wordsOf("xmlLexiqueAdjectifsMasculins").size(), wordsOf("xmlLexiqueAdjectifsFeminins").size());
}

TEST(DataCheck, SixteenOpponentsInOrderWithTitlesAndRules) {
    const std::vector<Xml> opponents = dataRoot("xmlPersos").elements();
    ASSERT_EQ(opponents.size(), 16u);
    const char* types[] = {"fee", "ogre", "dragon", "sorciere"};
    for (std::size_t i = 0; i < opponents.size(); ++i) {
        EXPECT_EQ(opponents[i].get("type"), types[i / 4]) << i;
        EXPECT_FALSE(opponents[i].get("titre").value_or("").empty()) << i;
        EXPECT_FALSE(opponents[i].get("sousTitre").value_or("").empty()) << i;
        EXPECT_FALSE(opponents[i].elementsNamed("regle").empty()) << i;
    }
}

TEST(DataCheck, EveryOpponentSplitsEveryKindFairly) {
    const std::shared_ptr<AssetManager> saved = Interface::sAssets;
    auto store = std::make_shared<AssetManager>();
    store->addXml("xmlPersos", dataRoot("xmlPersos"));
    for (const char* name : kWordLists) store->addXml(name, dataRoot(name));
    Interface::sAssets = store;

    GameScene scene;
    ASSERT_EQ(scene.opposantsNombre, 15);
    struct Split {
        int opponent;
        const char* kind;
        std::size_t good, bad;
    };
    std::vector<Split> splits;
    std::set<int> checked;
    Math::seed(3);
    // setupData traces every draw: keep the output out of the test log.
    testing::internal::CaptureStdout();
    for (int draw = 0; draw < 5000 && checked.size() < 16; ++draw) {
        scene.setupData();
        if (!checked.insert(Constants::opposant).second) continue;
        splits.push_back({Constants::opposant, "noms", Constants::bonLexiqueNoms->size(),
                          Constants::mauvaisLexiqueNoms->size()});
        splits.push_back({Constants::opposant, "verbes", Constants::bonLexiqueVerbes->size(),
                          Constants::mauvaisLexiqueVerbes->size()});
        splits.push_back({Constants::opposant, "adjectifs", Constants::bonLexiqueAdjectifs->size(),
                          Constants::mauvaisLexiqueAdjectifs->size()});
    }
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(checked.size(), 16u);
    for (const Split& s : splits) {
        const double share = static_cast<double>(s.good) / static_cast<double>(s.good + s.bad);
        EXPECT_TRUE(s.good > 0 && s.bad > 0 && share >= 0.2 && share <= 0.8)
            << "opponent " << s.opponent << ' ' << s.kind << ": " << s.good << " good, " << s.bad << " bad";
    }
    Interface::sAssets = saved;
}

TEST(DataCheck, StanzasReadWellForEveryOpponent) {
    const std::vector<Xml> stanzas = dataRoot("xmlTextes").elementsNamed("strophe");
    ASSERT_GE(stanzas.size(), 5u);
    std::set<std::string> holeKinds;
    const std::map<std::string, std::string> rewritten = {{"le", "la"}, {"du", "de la"}, {"Ton", "Ta"}, {"un", "une"}};
    for (std::size_t k = 0; k < 5; ++k) {
        const std::vector<Xml> lines = stanzas[k].elementsNamed("vers");
        EXPECT_GE(lines.size(), 2u) << "stanza " << k;
        EXPECT_LE(lines.size(), 4u) << "stanza " << k;
        for (const Xml& line : lines) {
            for (const Xml& hole : line.elementsNamed("trou")) holeKinds.insert(hole.get("type").value_or(""));
            for (const Xml& piece : line.elementsNamed("texte")) {
                const std::optional<Xml> text = piece.firstChild();
                ASSERT_TRUE(text && text->nodeType() == XmlType::PCData) << "stanza " << k;
                const std::string value = text->nodeValue();
                ASSERT_FALSE(value.empty());
                // The plain substring rewriting must change whole words only, and only these.
                std::string expected;
                for (const std::string& token : tokens(value)) {
                    EXPECT_TRUE(token != "Le" && token != "Un" && token != "Du") << value;
                    auto it = rewritten.find(token);
                    expected += it == rewritten.end() ? token : it->second;
                }
                EXPECT_EQ(feminine(value), expected);
            }
        }
    }
    EXPECT_EQ(holeKinds, (std::set<std::string>{"adjectif", "nom", "verbe"}));
}
