#include "utils/GameData.h"

#include <optional>
#include <stdexcept>

#include "lang/StringTools.h"
#include "lang/Utf8.h"
#include "lang/Xml.h"

namespace {

std::string onLine(const Xml& node) { return "line " + std::to_string(node.line()); }

// The value of a rule element: its first child, which must be text.
std::string ruleText(const Xml& element) {
    const std::string what = "<" + element.nodeName() + "> on " + onLine(element);
    std::optional<Xml> first = element.firstChild();
    if (!first) throw XmlError(what + " is empty");
    if (first->nodeType() != XmlType::PCData && first->nodeType() != XmlType::CData)
        throw XmlError(what + " holds more than text");
    return first->nodeValue();
}

// The opponent types in the order of the file: four of each, fairies first.
constexpr const char* kTypes[] = {"fee", "ogre", "dragon", "sorciere"};
constexpr int kPerType = 4;

}  // namespace

GameData::Words GameData::wordList(const Xml& root) {
    std::optional<Xml> text = root.firstChild();
    if (!text) throw XmlError("<" + root.nodeName() + "> on " + onLine(root) + " holds no words");
    if (text->nodeType() != XmlType::PCData)
        throw XmlError("the words must come first in <" + root.nodeName() + ">, as text; " + onLine(*text) +
                       " holds something else");
    Words words;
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
    if (opponents.size() < 2)
        throw std::runtime_error("at least two opponents are needed, found " + std::to_string(opponents.size()));
    for (std::size_t index = 0; index < opponents.size(); ++index) {
        const Xml& opponent = opponents[index];
        const std::string what = "opponent " + std::to_string(index) + " on " + onLine(opponent);
        const std::string type = opponent.get("type").value_or("");
        int kind = 0;
        while (kind < 4 && type != kTypes[kind]) ++kind;
        if (kind == 4)
            throw std::runtime_error(what + ": type \"" + type + "\" is none of fee, ogre, dragon, sorciere");
        const std::size_t first = static_cast<std::size_t>(kind * kPerType);
        if (index < first || index >= first + kPerType)
            throw std::runtime_error(what + ": an opponent of type \"" + type + "\" must be one of opponents " +
                                     std::to_string(first) + " to " + std::to_string(first + kPerType - 1) +
                                     " (fairies first, then ogres, dragons and witches, four of each at most)");
        Words parameters;
        std::string position;
        for (const Xml& regle : opponent.elementsNamed("regle")) readRule(regle, parameters, position);
    }
}

void GameData::checkStanzas(const Xml& root) {
    for (const Xml& strophe : root.elementsNamed("strophe"))
        for (const Xml& vers : strophe.elementsNamed("vers"))
            for (const Xml& texte : vers.elementsNamed("texte")) {
                const std::optional<Xml> first = texte.firstChild();
                if (first && first->nodeType() != XmlType::PCData && first->nodeType() != XmlType::CData)
                    throw std::runtime_error("<texte> on " + onLine(texte) + " must hold text");
            }
}
