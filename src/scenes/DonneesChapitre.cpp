/*
 * Reads the opponents and the word lists from the asset store and prepares one chapter. The
 * constructor counts the opponents, and setupData needs that count to be set. setupData then draws
 * an opponent other than the previous one and records its type and minimum score in Constants. It
 * then runs each of the opponent's "regle" elements over the noun, verb and adjective lists, which
 * fills fresh good and bad lists in Constants.
 */
#include "scenes/DonneesChapitre.h"

#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/lang/ErrorContext.h"
#include "platform/lang/Math.h"
#include "platform/lang/Std.h"
#include "platform/lang/Trace.h"
#include "platform/lang/Utf8.h"
#include "platform/lang/Xml.h"
#include "shell/Constants.h"
#include "shell/Interface.h"
#include "platform/textures/AssetManager.h"
#include "utils/GameData.h"
#include "utils/GenreOpposant.h"
#include "utils/TextParser.h"

namespace {

using Words = std::vector<std::string>;

// A missing asset store and a missing entry take the same path: the optional stays empty, and the
// function throws with the entry's name.
Xml dataRoot(const std::string& name) {
    const std::shared_ptr<AssetManager>& store = Interface::assets();
    std::optional<Xml> root = store ? store->getXml(name) : std::nullopt;
    if (!root) throw std::runtime_error(name + ": not in the asset store");
    return *root;
}

Words readWordList(const std::string& name) {
    const Xml root = dataRoot(name);
    // The parse runs under ErrorContext with the file's name, so a failure inside
    // GameData::wordList is tied to that file.
    return ErrorContext::within(name, [&] { return GameData::wordList(root); });
}

// An index outside the children yields nullopt, and setupData then keeps the previous type and
// sets no rules.
std::optional<Xml> opponentAt(const Xml& persos, int index) {
    const std::vector<Xml> opponents = persos.elements();
    if (index < 0 || index >= static_cast<int>(opponents.size())) return std::nullopt;
    return opponents[index];
}

// "[a,b,c]" with the words back in UTF-8.
std::string listText(const Words& words) {
    // For the words a, b and c this gives "[a,b,c]". An empty list gives "[]".
    std::string out = "[";
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0) out += ',';
        out += Utf8::encode(words[i]);
    }
    return out + "]";
}

}  // namespace

// Without an asset store, opposantsNombre stays -1, and setupData will throw.
DonneesChapitre::DonneesChapitre() {
    if (!Interface::assets()) return;
    opposantsNombre = -1 + static_cast<int>(dataRoot("xmlPersos").elements().size());
}

void DonneesChapitre::setupData() {
    // With fewer than two opponents the draw below could never leave the previous one.
    if (opposantsNombre < 1) {
        throw std::runtime_error("xmlPersos: at least two opponents are needed, found " +
                                 std::to_string(opposantsNombre + 1));
    }
    // Whatever was current becomes the one to avoid. A first draw after GameScene set -1 accepts
    // any index.
    opposantPrecedant = Constants::opposant;
    do {
        // This rounds r·n to the nearest whole number, so results run from 0 to n. For example,
        // with 3 opponents n is 2, and r = 0.3 gives 0.6 + 0.5 = 1.1, which floors to 1.
        Constants::opposant = Std::toInt(std::floor(Math::random() * opposantsNombre + 0.5));
    } while (Constants::opposant == opposantPrecedant);

    const Xml persos = dataRoot("xmlPersos");
    const std::optional<Xml> opponent = opponentAt(persos, Constants::opposant);
    // If the opponent has no "type" attribute, the type is set to an empty string.
    if (opponent) Constants::opposantGenre = opponent->get("type").value_or("");

    // Another type keeps the previous minimum and takes the masculine lists.
    const GenreOpposant* genre = GenreOpposant::de(Constants::opposantGenre);
    if (genre) Constants::scoreMin = genre->scoreMin;

    // Each draw gets new lists, so the previous opponent's words do not carry into this one. Any
    // holder of the old pointers keeps the old lists.
    Constants::bonLexiqueNoms = std::make_shared<Words>();
    Constants::mauvaisLexiqueNoms = std::make_shared<Words>();
    Constants::bonLexiqueVerbes = std::make_shared<Words>();
    Constants::mauvaisLexiqueVerbes = std::make_shared<Words>();
    Constants::bonLexiqueAdjectifs = std::make_shared<Words>();
    Constants::mauvaisLexiqueAdjectifs = std::make_shared<Words>();

    const bool feminine = genre && genre->feminin;
    const Words noms = readWordList(feminine ? "xmlLexiqueNomsFeminins" : "xmlLexiqueNomsMasculins");
    const Words verbes = readWordList("xmlLexiqueVerbes");
    const Words adjectifs =
        readWordList(feminine ? "xmlLexiqueAdjectifsFeminins" : "xmlLexiqueAdjectifsMasculins");

    // Parameters and position carry over from one rule to the next.
    Words parametres;
    std::string position;
    if (opponent) {
        for (const Xml& regle : opponent->elementsNamed("regle")) {
            // readRule updates parametres and position in place before the type test, so a rule of
            // any other type still changes what later rules use.
            ErrorContext::within("xmlPersos", [&] { GameData::readRule(regle, parametres, position); });
            const std::string type = regle.get("type").value_or("");
            // Each rule adds to the same six lists, so good and bad words build up across all of
            // the opponent's rules.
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

    // Only the good lists are traced.
    trace(listText(*Constants::bonLexiqueNoms));
    trace(listText(*Constants::bonLexiqueVerbes));
    trace(listText(*Constants::bonLexiqueAdjectifs));
}
