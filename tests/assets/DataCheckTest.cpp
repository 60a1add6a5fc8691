#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "harness/FreshConstants.h"
#include "platform/lang/Math.h"
#include "platform/lang/StringTools.h"
#include "platform/lang/Utf8.h"
#include "platform/lang/Xml.h"
#include "scenes/DonneesChapitre.h"
#include "shell/Constants.h"
#include "shell/Interface.h"
#include "platform/textures/AssetManager.h"
#include "utils/Feminin.h"

// Checks the game's data files in the repository: the word lists, the opponents and their
// rules, and the stanzas. The data must be fair: every subtitle tells the truth about its
// rule, every poem reads right for every opponent, and a child who chooses well can win.
namespace {

using Words = std::vector<std::string>;

const char* const kWordLists[] = {"xmlLexiqueNomsMasculins", "xmlLexiqueNomsFeminins", "xmlLexiqueVerbes",
                                  "xmlLexiqueAdjectifsMasculins", "xmlLexiqueAdjectifsFeminins"};

// The three kinds and the file each reads, for the masculine and the feminine opponents.
struct Kind {
    const char* name;
    const char* masculine;
    const char* feminine;
};
const Kind kKinds[] = {
    {"noms", "xmlLexiqueNomsMasculins", "xmlLexiqueNomsFeminins"},
    {"verbes", "xmlLexiqueVerbes", "xmlLexiqueVerbes"},
    {"adjectifs", "xmlLexiqueAdjectifsMasculins", "xmlLexiqueAdjectifsFeminins"},
};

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

// Accented small letters of the one-byte form and the plain letter a child reads in each.
const std::string kAccented = "\xE0\xE2\xE4\xE7\xE8\xE9\xEA\xEB\xEE\xEF\xF4\xF6\xF9\xFB\xFC\xFF";
const std::string kPlain = "aaaceeeeiioouuuy";

std::string plain(std::string word) {
    for (char& c : word) {
        const std::size_t at = kAccented.find(c);
        if (at != std::string::npos) c = kPlain[at];
    }
    return word;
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

std::string shown(const Words& words) {
    std::string out;
    for (const std::string& w : words) out += (out.empty() ? "" : " ") + Utf8::encode(w);
    return out.empty() ? "(none)" : out;
}

Words minus(const Words& a, const Words& b) {
    Words out;
    for (const std::string& w : a) {
        if (std::find(b.begin(), b.end(), w) == b.end()) out.push_back(w);
    }
    return out;
}

// What each subtitle promises, read as a child reads it: « a » is in "bâtir", « e » ends
// "bonté", and a length counts letters.
using Likes = std::function<bool(const std::string&)>;

Likes lettersFromTo(std::size_t fewest, std::size_t most) {
    return [=](const std::string& w) { return w.size() >= fewest && w.size() <= most; };
}
Likes startsWith(Words starts) {
    return [=](const std::string& w) {
        return std::any_of(starts.begin(), starts.end(),
                           [&](const std::string& s) { return plain(w).rfind(s, 0) == 0; });
    };
}
Likes endsWith(Words ends) {
    return [=](const std::string& w) {
        const std::string p = plain(w);
        return std::any_of(ends.begin(), ends.end(), [&](const std::string& s) {
            return p.size() >= s.size() && p.compare(p.size() - s.size(), s.size(), s) == 0;
        });
    };
}
Likes holds(Words parts) {
    return [=](const std::string& w) {
        return std::any_of(parts.begin(), parts.end(),
                           [&](const std::string& s) { return plain(w).find(s) != std::string::npos; });
    };
}

struct Promise {
    std::string sousTitre;  // written here with plain spaces inside the guillemets
    Likes likes;

    // As the file writes it: no-break spaces inside the guillemets.
    std::string asWritten() const {
        return StringTools::replace(StringTools::replace(sousTitre, "« ", "«\u00A0"), " »", "\u00A0»");
    }
};

const std::vector<Promise>& promises() {
    static const std::vector<Promise> table = {
        {"Elle adore les mots qui ont un « a »", holds({"a"})},
        {"Elle préfère les petits mots, de 3 à 6 lettres", lettersFromTo(3, 6)},
        {"Elle aime les mots qui commencent par « p », « c », « s » ou « a »", startsWith({"p", "c", "s", "a"})},
        {"Elle aime les mots qui contiennent « ou », « an » ou « in »", holds({"ou", "an", "in"})},
        {"Il n'aime que les mots courts, de 4 à 6 lettres", lettersFromTo(4, 6)},
        {"Il raffole des mots qui ont un « o », rond comme sa bouche", holds({"o"})},
        {"Il aime les mots qui finissent par « e » ou par « ir »", endsWith({"e", "ir"})},
        {"Il aime les mots qui commencent par « c », « s », « r » ou « m »", startsWith({"c", "s", "r", "m"})},
        {"Il aime les mots de 6 à 8 lettres, ni trop courts ni trop longs", lettersFromTo(6, 8)},
        {"Il adore les mots qui ont un « i »", holds({"i"})},
        {"Il aime les mots qui contiennent « ou », « on » ou « in »", holds({"ou", "on", "in"})},
        {"Il aime les mots qui ont un « p » ou un « b »", holds({"p", "b"})},
        {"Elle n'aime que les longs mots, de 7 à 10 lettres", lettersFromTo(7, 10)},
        {"Elle adore les mots qui ont un « u »", holds({"u"})},
        {"Elle aime les mots qui finissent par « le », « te » ou « er »", endsWith({"le", "te", "er"})},
        {"Elle aime les mots qui commencent par « p », « r », « m » ou « s »", startsWith({"p", "r", "m", "s"})},
    };
    return table;
}

// One opponent's chapter as the book scene sets it up.
struct Chapter {
    std::string genre;
    int scoreMin = 0;
    std::map<std::string, std::pair<Words, Words>> lists;  // kind: good, bad
};

// Every opponent's chapter, reached through the game's own draw and rules on the real files.
std::map<int, Chapter> everyChapter() {
    const std::shared_ptr<AssetManager> saved = Interface::sAssets;
    auto store = std::make_shared<AssetManager>();
    store->addXml("xmlPersos", dataRoot("xmlPersos"));
    for (const char* name : kWordLists) store->addXml(name, dataRoot(name));
    Interface::sAssets = store;

    std::map<int, Chapter> chapters;
    DonneesChapitre scene;
    Constants::opposant = -1;
    Math::seed(3);
    // setupData traces every draw: keep the output out of the test log.
    testing::internal::CaptureStdout();
    for (int draw = 0; draw < 5000 && chapters.size() <= static_cast<std::size_t>(scene.opposantsNombre); ++draw) {
        scene.setupData();
        Chapter& c = chapters[Constants::opposant];
        c.genre = Constants::opposantGenre;
        c.scoreMin = Constants::scoreMin;
        c.lists["noms"] = {*Constants::bonLexiqueNoms, *Constants::mauvaisLexiqueNoms};
        c.lists["verbes"] = {*Constants::bonLexiqueVerbes, *Constants::mauvaisLexiqueVerbes};
        c.lists["adjectifs"] = {*Constants::bonLexiqueAdjectifs, *Constants::mauvaisLexiqueAdjectifs};
    }
    testing::internal::GetCapturedStdout();
    Interface::sAssets = saved;
    restoreConstants();
    return chapters;
}

std::vector<Xml> drawnStanzas() {
    std::vector<Xml> stanzas = dataRoot("xmlTextes").elementsNamed("strophe");
    EXPECT_GE(stanzas.size(), 5u);
    // The poem page draws among the first five.
    if (stanzas.size() > 5) stanzas.erase(stanzas.begin() + 5, stanzas.end());
    return stanzas;
}

}  // namespace

TEST(DataCheck, WordListsAreLongCleanAndUnique) {
    // Words once in the lists that a child of five to eight misreads or does not know.
    const Words unfit = StringTools::split(
        "baiser séduire danseur danseuse chanteur chanteuse charmeur charmeuse lyrique pittoresque rustique "
        "subtil subtile distingué distinguée raffiné raffinée somptueux somptueuse exquis exquise zéphyr sceptre "
        "troubadour croître instruire inscrire songe talisman vallon rivage pupitre pudding charme gland "
        "carrousel flambeau saphir médaillon bleuet bouleau pinson temple violoncelle plumage satin jasmin "
        "belette brise calèche campanule capucine caravelle chandelle chaumière citadelle clairière corolle "
        "crique farandole féerie gaieté glycine gondole jacinthe lagune mésange pivoine rêverie topaze "
        "turquoise tourelle bourgeonner cajoler captiver chérir choyer contempler éclaircir égayer embellir "
        "émerveiller enrichir envoûter épanouir flâner garnir luire onduler paraître rajeunir ravir réjouir "
        "reluire renaître resplendir retentir triompher dénicher dorloter étinceler jaillir joindre "
        "réconforter répandre tinter unir adoucir revivre aérien aérienne affectueux audacieux captivant "
        "dévoué docile émouvant enjoué épanoui espiègle fantasque fascinant fougueux guilleret hardi "
        "ingénieux inspiré intrépide jovial limpide mélodique nacré optimiste pacifique passionné radieux "
        "réjoui remarquable romantique satiné serein sincère songeur souverain valeureux velouté vermeil "
        "vigoureux majestueux exotique sublime plaisant divin franc",
        " ");
    for (const char* name : kWordLists) {
        Words words;
        ASSERT_NO_THROW(words = wordsOf(name)) << name;
        EXPECT_GE(words.size(), 150u) << name;
        std::set<std::string> seen;
        for (const std::string& word : words) {
            EXPECT_FALSE(word.empty()) << name;
            // Small letters only: a length rule counts letters, and no hyphen or capital hides.
            EXPECT_TRUE(std::all_of(word.begin(), word.end(), [](char c) {
                return (c >= 'a' && c <= 'z') || kAccented.find(c) != std::string::npos;
            }))
                << name << ": " << Utf8::encode(word);
            EXPECT_TRUE(seen.insert(word).second) << name << ": " << Utf8::encode(word) << " twice";
            EXPECT_EQ(std::count(unfit.begin(), unfit.end(), Utf8::encode(word)), 0)
                << name << ": " << Utf8::encode(word);
        }
    }
}

TEST(DataCheck, AdjectivesPairUpLineByLine) {
    const Words masculine = wordsOf("xmlLexiqueAdjectifsMasculins");
    const Words feminine = wordsOf("xmlLexiqueAdjectifsFeminins");
    ASSERT_EQ(masculine.size(), feminine.size());
    // Nouns of people ("danseur") are no adjectives: these are the -eur words that are.
    const std::set<std::string> eurAdjectives = {"joueur", "r\xEAveur", "rieur"};
    for (std::size_t i = 0; i < masculine.size(); ++i) {
        // Every French feminine keeps the first two letters (beau, belle; frais, fraîche).
        EXPECT_EQ(masculine[i].substr(0, 2), feminine[i].substr(0, 2))
            << "line " << i + 1 << ": " << Utf8::encode(masculine[i]) << " / " << Utf8::encode(feminine[i]);
        const std::string& m = masculine[i];
        if (m.size() > 3 && m.compare(m.size() - 3, 3, "eur") == 0) {
            EXPECT_TRUE(eurAdjectives.count(m)) << Utf8::encode(m);
        }
    }
}

TEST(DataCheck, NounsTakeTheirArticleWhole) {
    // "le" and "la" stay whole before a consonant and an aspirated h only ("le oiseau" is wrong).
    const std::set<std::string> aspirated = {"hamster", "harpe", "h\xE9risson", "hibou"};
    for (const char* name : {"xmlLexiqueNomsMasculins", "xmlLexiqueNomsFeminins"}) {
        for (const std::string& word : wordsOf(name)) {
            ASSERT_FALSE(word.empty()) << name;
            const char first = plain(word)[0];
            EXPECT_EQ(std::string("aeiouy").find(first), std::string::npos) << name << ": " << Utf8::encode(word);
            if (first == 'h') {
                EXPECT_TRUE(aspirated.count(word)) << name << ": " << Utf8::encode(word);
            }
        }
    }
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

TEST(DataCheck, EverySubtitleTellsTheTruthAndEveryShareIsFair) {
    const std::vector<Xml> opponents = dataRoot("xmlPersos").elements();
    ASSERT_EQ(opponents.size(), promises().size());
    const std::map<int, Chapter> chapters = everyChapter();
    ASSERT_EQ(chapters.size(), opponents.size());
    for (const auto& [index, chapter] : chapters) {
        const Promise& promise = promises()[index];
        EXPECT_EQ(opponents[index].get("sousTitre").value_or(""), promise.asWritten()) << "opponent " << index;
        const bool feminine = chapter.genre == "fee" || chapter.genre == "sorciere";
        for (const Kind& kind : kKinds) {
            Words promised, others;
            for (const std::string& w : wordsOf(feminine ? kind.feminine : kind.masculine)) {
                (promise.likes(w) ? promised : others).push_back(w);
            }
            const auto& [good, bad] = chapter.lists.at(kind.name);
            EXPECT_TRUE(good == promised) << "opponent " << index << ' ' << kind.name << ", promised but refused: "
                                      << shown(minus(promised, good))
                                      << "; kept but not promised: " << shown(minus(good, promised));
            EXPECT_TRUE(bad == others) << "opponent " << index << ' ' << kind.name;
            const double share = static_cast<double>(good.size()) / static_cast<double>(good.size() + bad.size());
            EXPECT_TRUE(share >= 0.2 && share <= 0.8)
                << "opponent " << index << ' ' << kind.name << ": " << good.size() << " good, " << bad.size() << " bad";
        }
    }
}

TEST(DataCheck, StanzasReadRightForEveryOpponent) {
    // The fairy and the witch hear the fixed text rewritten; only an article right before a
    // noun hole may change, and only to its feminine.
    const std::map<std::string, std::string> turned = {{"le", "la"}, {"un", "une"}, {"du", "de la"}, {"Ton", "Ta"}};
    const std::set<std::string> bothGenders = {"chaque", "notre", "votre", "leur"};
    // A verb or an adjective may start with a vowel: no word that must then elide before one.
    const std::set<std::string> elide = {"le", "la", "de", "je", "me", "te", "se", "ne", "que", "ce"};
    std::set<std::string> holeKinds;
    const std::vector<Xml> stanzas = drawnStanzas();
    for (std::size_t k = 0; k < stanzas.size(); ++k) {
        const std::vector<Xml> lines = stanzas[k].elementsNamed("vers");
        EXPECT_GE(lines.size(), 2u) << "stanza " << k;
        EXPECT_LE(lines.size(), 4u) << "stanza " << k;
        for (const Xml& line : lines) {
            std::vector<Xml> items;
            for (const Xml& e : line.elements()) {
                if (e.nodeName() == "texte" || e.nodeName() == "trou") items.push_back(e);
            }
            for (std::size_t i = 0; i < items.size(); ++i) {
                const std::string next = i + 1 < items.size() && items[i + 1].nodeName() == "trou"
                                             ? items[i + 1].get("type").value_or("")
                                             : "";
                if (items[i].nodeName() == "trou") {
                    holeKinds.insert(items[i].get("type").value_or(""));
                    if (items[i].get("type") == "nom") {
                        EXPECT_TRUE(i > 0 && items[i - 1].nodeName() == "texte")
                            << "stanza " << k << ": a noun hole needs its article";
                    }
                    continue;
                }
                const std::optional<Xml> text = items[i].firstChild();
                ASSERT_TRUE(text && text->nodeType() == XmlType::PCData) << "stanza " << k;
                const std::string value = text->nodeValue();
                ASSERT_FALSE(value.empty()) << "stanza " << k;
                const Words parts = tokens(value);
                std::size_t last = parts.size();
                for (std::size_t j = 0; j < parts.size(); ++j) {
                    if (isLetter(parts[j][0])) last = j;
                }
                std::string expected = value;
                if (next == "nom") {
                    ASSERT_LT(last, parts.size()) << value;
                    const std::string& article = parts[last];
                    EXPECT_TRUE(turned.count(article) || bothGenders.count(article)) << "before a noun hole: " << value;
                    EXPECT_TRUE(last + 2 >= parts.size() && parts.back().find_first_not_of(' ') == std::string::npos)
                        << "the article ends the piece: " << value;
                    expected.clear();
                    for (std::size_t j = 0; j < parts.size(); ++j) {
                        expected += j == last && turned.count(article) ? turned.at(article) : parts[j];
                    }
                } else if (!next.empty() && last < parts.size()) {
                    EXPECT_FALSE(elide.count(parts[last])) << "before a " << next << " hole: " << value;
                }
                EXPECT_EQ(Feminin::reecrit(value), expected)
                    << "stanza " << k << ", as the fairy and the witch hear it";
            }
        }
    }
    EXPECT_EQ(holeKinds, (std::set<std::string>{"adjectif", "nom", "verbe"}));
}

TEST(DataCheck, EveryChapterCanBeWon) {
    // A poem is two stanzas drawn on their own, the same one possibly twice. Every poem is as
    // long as every other: with 10 holes a child right four times in five charms a dragon
    // nearly nine times in ten, with 8 only one time in two.
    const std::vector<Xml> stanzas = drawnStanzas();
    for (std::size_t k = 0; k < stanzas.size(); ++k) {
        int holes = 0;
        for (const Xml& line : stanzas[k].elementsNamed("vers")) {
            holes += static_cast<int>(line.elementsNamed("trou").size());
        }
        EXPECT_EQ(holes, 5) << "stanza " << k;
    }
    const int poemHoles = 10;

    const std::map<int, Chapter> chapters = everyChapter();
    ASSERT_EQ(chapters.size(), 16u);
    for (const auto& [index, chapter] : chapters) {
        // Each word a source shows is good at even odds, of a kind drawn at even odds: every
        // list must hold words for the sources to show one of each.
        for (const auto& [kind, lists] : chapter.lists) {
            EXPECT_FALSE(lists.first.empty()) << "opponent " << index << ' ' << kind << ": no good word";
            EXPECT_FALSE(lists.second.empty()) << "opponent " << index << ' ' << kind << ": no bad word";
        }
        EXPECT_GT(chapter.scoreMin, 0) << "opponent " << index;
        EXPECT_GE(poemHoles, chapter.scoreMin + 1) << "opponent " << index << " (" << chapter.genre << ")";
    }
}
