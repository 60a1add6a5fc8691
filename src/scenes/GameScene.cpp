#include "scenes/GameScene.h"

#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "lang/Math.h"
#include "lang/Std.h"
#include "lang/StringTools.h"
#include "lang/Trace.h"
#include "lang/Utf8.h"
#include "lang/Xml.h"
#include "shell/Constants.h"
#include "shell/Interface.h"
#include "textures/AssetManager.h"
#include "utils/TextParser.h"

namespace {

using Words = std::vector<std::string>;

Xml dataRoot(const std::string& name) {
    const std::shared_ptr<AssetManager>& store = Interface::assets();
    std::optional<Xml> root = store ? store->getXml(name) : std::nullopt;
    if (!root) throw std::runtime_error(name + ": not in the asset store");
    return *root;
}

// One word per line of the root's first child, blank lines kept as empty words.
Words readWordList(const std::string& name) {
    std::optional<Xml> text = dataRoot(name).firstChild();
    if (!text) throw std::runtime_error(name + ": word list without text");
    Words words;
    const Words lines = StringTools::split(text->toString(), "\n");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        try {
            words.push_back(Utf8::decode(StringTools::trim(lines[i])));
        } catch (const Utf8Error& e) {
            throw Utf8Error(name + ": " + e.what() + " on line " + std::to_string(i + 1) + " of the list");
        }
    }
    return words;
}

// The text of a rule's "parametre" or "position" element.
std::string ruleText(const Xml& element, const std::string& what) {
    std::optional<Xml> first = element.firstChild();
    if (!first) throw std::runtime_error("xmlPersos: rule " + what + " without text");
    try {
        return first->nodeValue();
    } catch (const XmlError& e) {
        throw XmlError("xmlPersos: rule " + what + ": " + e.what());
    }
}

std::optional<Xml> opponentAt(const Xml& persos, int index) {
    const std::vector<Xml> opponents = persos.elements();
    if (index < 0 || index >= static_cast<int>(opponents.size())) return std::nullopt;
    return opponents[index];
}

// "[a,b,c]" with the words back in UTF-8.
std::string listText(const Words& words) {
    std::string out = "[";
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0) out += ',';
        out += Utf8::encode(words[i]);
    }
    return out + "]";
}

}  // namespace

GameScene::GameScene() {
    if (!Interface::assets()) return;
    opposantsNombre = -1 + static_cast<int>(dataRoot("xmlPersos").elements().size());
}

void GameScene::setupData() {
    // With fewer than two opponents the draw below could never leave the previous one.
    if (opposantsNombre < 1) {
        throw std::runtime_error("xmlPersos: at least two opponents are needed, found " +
                                 std::to_string(opposantsNombre + 1));
    }
    opposantPrecedant = Constants::opposant;
    do {
        Constants::opposant = Std::toInt(std::floor(Math::random() * opposantsNombre + 0.5));
    } while (Constants::opposant == opposantPrecedant);

    const Xml persos = dataRoot("xmlPersos");
    const std::optional<Xml> opponent = opponentAt(persos, Constants::opposant);
    if (opponent) Constants::opposantGenre = opponent->get("type").value_or("");

    const std::string& genre = Constants::opposantGenre;
    if (genre == "dragon") Constants::scoreMin = 7;
    if (genre == "fee") Constants::scoreMin = 5;
    if (genre == "ogre") Constants::scoreMin = 4;
    if (genre == "sorciere") Constants::scoreMin = 6;

    Constants::bonLexiqueNoms = std::make_shared<Words>();
    Constants::mauvaisLexiqueNoms = std::make_shared<Words>();
    Constants::bonLexiqueVerbes = std::make_shared<Words>();
    Constants::mauvaisLexiqueVerbes = std::make_shared<Words>();
    Constants::bonLexiqueAdjectifs = std::make_shared<Words>();
    Constants::mauvaisLexiqueAdjectifs = std::make_shared<Words>();

    const bool feminine = genre == "fee" || genre == "sorciere";
    const Words noms = readWordList(feminine ? "xmlLexiqueNomsFeminins" : "xmlLexiqueNomsMasculins");
    const Words verbes = readWordList("xmlLexiqueVerbes");
    const Words adjectifs =
        readWordList(feminine ? "xmlLexiqueAdjectifsFeminins" : "xmlLexiqueAdjectifsMasculins");

    // Parameters and position carry over from one rule to the next.
    Words parametres;
    std::string position;
    if (opponent) {
        for (const Xml& regle : opponent->elementsNamed("regle")) {
            for (const Xml& element : regle.elements()) {
                const std::string name = element.nodeName();
                if (name == "parametre") {
                    try {
                        parametres.push_back(Utf8::decode(ruleText(element, "parameter")));
                    } catch (const Utf8Error& e) {
                        throw Utf8Error(std::string("xmlPersos: rule parameter: ") + e.what());
                    }
                } else if (name == "position") {
                    position = ruleText(element, "position");
                }
            }
            const std::string type = regle.get("type").value_or("");
            if (type == "longueur") {
                TextParser::length(noms, parametres, *Constants::bonLexiqueNoms, *Constants::mauvaisLexiqueNoms);
                TextParser::length(verbes, parametres, *Constants::bonLexiqueVerbes,
                                   *Constants::mauvaisLexiqueVerbes);
                TextParser::length(adjectifs, parametres, *Constants::bonLexiqueAdjectifs,
                                   *Constants::mauvaisLexiqueAdjectifs);
            } else if (type == "syllabe") {
                TextParser::syllabe(noms, parametres, position, *Constants::bonLexiqueNoms,
                                    *Constants::mauvaisLexiqueNoms);
                TextParser::syllabe(verbes, parametres, position, *Constants::bonLexiqueVerbes,
                                    *Constants::mauvaisLexiqueVerbes);
                TextParser::syllabe(adjectifs, parametres, position, *Constants::bonLexiqueAdjectifs,
                                    *Constants::mauvaisLexiqueAdjectifs);
            }
        }
    }

    trace(listText(*Constants::bonLexiqueNoms));
    trace(listText(*Constants::bonLexiqueVerbes));
    trace(listText(*Constants::bonLexiqueAdjectifs));
}
