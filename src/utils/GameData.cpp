/*
 * Reads and checks the book's XML data through the platform Xml wrapper. wordList splits a root's
 * leading text into trimmed words in one-byte form. checkWordList, checkOpponents and checkStanzas
 * walk a parsed file and throw at the first problem, each message naming the element or line.
 * readRule collects a rule's parameters and position, and the opponents check uses it.
 */
#include "utils/GameData.h"

#include <optional>
#include <stdexcept>

#include "platform/lang/StringTools.h"
#include "platform/lang/Utf8.h"
#include "platform/lang/Xml.h"
#include "utils/GenreOpposant.h"

namespace {

std::string onLine(const Xml& node) { return "line " + std::to_string(node.line()); }

// The value of a rule element: its first child, which must be text.
std::string ruleText(const Xml& element) {
    const std::string what = "<" + element.nodeName() + "> on " + onLine(element);
    // Only the first child counts: for "<parametre>abc<b/>def</parametre>" the value is "abc".
    std::optional<Xml> first = element.firstChild();
    // An empty element throws rather than giving an empty value.
    if (!first) throw XmlError(what + " is empty");
    if (first->nodeType() != XmlType::PCData && first->nodeType() != XmlType::CData)
        throw XmlError(what + " holds more than text");
    return first->nodeValue();
}

}  // namespace

GameData::Words GameData::wordList(const Xml& root) {
    std::optional<Xml> text = root.firstChild();
    if (!text) throw XmlError("<" + root.nodeName() + "> on " + onLine(root) + " holds no words");
    if (text->nodeType() != XmlType::PCData)
        throw XmlError("the words must come first in <" + root.nodeName() + ">, as text; " + onLine(*text) +
                       " holds something else");
    Words words;
    // Blank lines become empty words. So does the empty piece before a leading newline or after a
    // trailing one.
    const Words lines = StringTools::split(text->toString(), "\n");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        try {
            words.push_back(Utf8::decode(StringTools::trim(lines[i])));
        } catch (const Utf8Error& e) {
            throw Utf8Error("line " + std::to_string(text->line() + static_cast<int>(i)) + ": " + e.what());
        }
    }
    return words;
}

void GameData::checkWordList(const Xml& root) {
    const std::optional<Xml> text = root.firstChild();
    // wordList runs first, so a malformed list throws its own error before any length is checked,
    // and text is then known to be present.
    const Words words = wordList(root);
    for (std::size_t i = 0; i < words.size(); ++i)
        if (words[i].size() > kLongestWord)
            throw std::runtime_error("line " + std::to_string(text->line() + static_cast<int>(i)) + ": a word of " +
                                     std::to_string(words[i].size()) + " letters, more than the " +
                                     std::to_string(kLongestWord) + " a word source shows whole");
}

void GameData::readRule(const Xml& regle, Words& parameters, std::string& position) {
    for (const Xml& element : regle.elements()) {
        const std::string name = element.nodeName();
        if (name == "parametre") {
            try {
                parameters.push_back(Utf8::decode(ruleText(element)));
            } catch (const Utf8Error& e) {
                throw Utf8Error("<parametre> on " + onLine(element) + ": " + e.what());
            }
        } else if (name == "position") {
            position = ruleText(element);
        }
    }
}

void GameData::checkOpponents(const Xml& root) {
    const std::vector<Xml> opponents = root.elements();
    // An empty root is refused too, with "found 0".
    if (opponents.size() < 2)
        throw std::runtime_error("at least two opponents are needed, found " + std::to_string(opponents.size()));
    for (std::size_t index = 0; index < opponents.size(); ++index) {
        const Xml& opponent = opponents[index];
        const std::string what = "opponent " + std::to_string(index) + " on " + onLine(opponent);
        const std::string type = opponent.get("type").value_or("");
        // A missing type attribute becomes "", which matches none of the four types.
        const GenreOpposant* genre = GenreOpposant::de(type);
        if (!genre)
            throw std::runtime_error(what + ": type \"" + type + "\" is none of fee, ogre, dragon, sorciere");
        const std::size_t first = static_cast<std::size_t>(genre->premier());
        const std::size_t parType = GenreOpposant::kParType;
        // The index must lie from premier to premier + 3: an ogre, rank 1, must be opponent 4 to
        // 7, so an ogre at index 2 is refused.
        if (index < first || index >= first + parType)
            throw std::runtime_error(what + ": an opponent of type \"" + type + "\" must be one of opponents " +
                                     std::to_string(first) + " to " + std::to_string(first + parType - 1) +
                                     " (fairies first, then ogres, dragons and witches, four of each at most)");
        Words parameters;
        std::string position;
        bool sorts = false;
        for (const Xml& regle : opponent.elementsNamed("regle")) {
            readRule(regle, parameters, position);
            const std::string kind = regle.get("type").value_or("");
            // One rule of either kind is enough for the whole opponent.
            sorts = sorts || kind == "longueur" || kind == "syllabe";
        }
        // Without one, every word list of its chapters stays empty.
        if (!sorts)
            throw std::runtime_error(what + ": no rule of type \"longueur\" or \"syllabe\", so no word would ever be shown");
    }
}

void GameData::checkStanzas(const Xml& root) {
    // Only texte inside vers inside strophe is checked; texte found anywhere else is not looked
    // at.
    for (const Xml& strophe : root.elementsNamed("strophe"))
        for (const Xml& vers : strophe.elementsNamed("vers"))
            for (const Xml& piece : vers.elementsNamed("texte")) {
                const std::optional<Xml> first = piece.firstChild();
                // An empty texte has no first child and passes.
                if (first && first->nodeType() != XmlType::PCData && first->nodeType() != XmlType::CData)
                    throw std::runtime_error("<texte> on " + onLine(piece) + " must hold text");
            }
}
