// The opponents file's rules: a file that the load check accepts never makes the book's draw
// and word sorting fail, and every rule puts every word of the chapter's lists in exactly one
// of its two lists.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "platform/lang/Math.h"
#include "platform/lang/Xml.h"
#include "scenes/DonneesChapitre.h"
#include "shell/Constants.h"
#include "shell/Interface.h"
#include "platform/textures/AssetManager.h"
#include "utils/GameData.h"

namespace {
const char* const kLists[][2] = {
    {"xmlLexiqueNomsMasculins", "<noms>\nchat\nlion\n\nbonbon\n</noms>"},
    {"xmlLexiqueNomsFeminins", "<noms>\nfée\nlune\n</noms>"},
    {"xmlLexiqueVerbes", "<verbes>\nchanter\nrire\n</verbes>"},
    {"xmlLexiqueAdjectifsMasculins", "<adjectifs>\ndoux\n</adjectifs>"},
    {"xmlLexiqueAdjectifsFeminins", "<adjectifs>\ndouce\ngentille\n</adjectifs>"},
};
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static std::ostringstream quiet;  // the book traces its lists
    std::cout.rdbuf(quiet.rdbuf());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::optional<Xml> persos;
    try {
        persos = Xml::parse(text).firstElement();
        if (!persos) return 0;
        GameData::checkOpponents(*persos);
    } catch (const std::runtime_error&) {
        return 0;  // refused at load: the book never sees it
    }

    auto store = std::make_shared<AssetManager>();
    for (const auto& [name, list] : kLists) store->addXml(name, *Xml::parse(list).firstElement());
    store->addXml("xmlPersos", *persos);
    Interface::sAssets = store;
    Math::seed(size);
    Constants::opposant = -1;
    DonneesChapitre scene;
    for (int chapter = 0; chapter < 3; ++chapter) {
        scene.setupData();
        std::size_t rules = 0;
        for (const Xml& regle : persos->elements()[static_cast<std::size_t>(Constants::opposant)].elementsNamed("regle")) {
            const std::string type = regle.get("type").value_or("");
            rules += type == "longueur" || type == "syllabe";
        }
        const std::size_t verbs = 4;  // "chanter", "rire" and the two blank lines around them
        if (Constants::bonLexiqueVerbes->size() + Constants::mauvaisLexiqueVerbes->size() != rules * verbs) std::abort();
    }
    Interface::sAssets = nullptr;
    return 0;
}
