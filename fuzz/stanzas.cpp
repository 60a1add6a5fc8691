// The stanza file as the poem page reads it: a file that the load check accepts always builds
// its stanzas, for either gender, with every hole 165 units after the piece before it and every
// text field disposed with the page.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/display/Sprite.h"
#include "displayObjects/Poesie.h"
#include "platform/lang/Math.h"
#include "platform/lang/Xml.h"
#include "platform/render/Font.h"
#include "shell/Constants.h"
#include "shell/Interface.h"
#include "platform/textures/AssetManager.h"
#include "platform/textures/Texture.h"
#include "utils/GameData.h"

namespace {
std::shared_ptr<Texture> blank(int width, int height) {
    return Texture::fromPixels(width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4, 255));
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Font::registerFont("Quicksand Bold", "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf");
    Font::registerFont("Quicksand Regular", "/usr/share/fonts/truetype/quicksand/Quicksand-Regular.ttf");
    auto store = std::make_shared<AssetManager>();
    // The book's sizes: the load check measures the stanzas against them.
    store->addTexture("page_droite", blank(620, 936));
    store->addTexture("trou", blank(150, 34));
    store->addTexture("boutonBG", blank(19, 8));
    store->addTexture("coeur", blank(4, 4));
    store->addXml("xmlPersos", *Xml::parse("<persos><perso type=\"fee\" titre=\"t\" sousTitre=\"s\"/>"
                                           "<perso type=\"ogre\" titre=\"t\" sousTitre=\"s\"/></persos>")
                                    .firstElement());
    Interface::sAssets = store;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::optional<Xml> textes;
    try {
        textes = Xml::parse(text).firstElement();
        if (!textes) return 0;
        GameData::checkStanzas(*textes);
        Interface::sAssets->addXml("xmlTextes", *textes);
        Poesie::verifieMiseEnPage();
    } catch (const std::runtime_error&) {
        return 0;  // refused at load: the page never sees it
    }
    Math::seed(size);
    Constants::opposant = static_cast<int>(size % 2);
    Constants::opposantGenre = size % 2 ? "ogre" : "fee";

    auto page = std::make_shared<Poesie>();
    for (int strophe = 0; strophe < 2; ++strophe) {
        page->ajouteStrophe();
        // Holes come in line order, each at least a hole's room after the one before on its line.
        const auto& trous = page->trous->children();
        for (std::size_t i = 1; i < trous.size(); ++i)
            if (trous[i]->y() == trous[i - 1]->y() && trous[i]->x() - trous[i - 1]->x() < 165 - 1e-9) std::abort();
        if (!trous.empty()) page->ajouteMot("mot", 0x8B2E8A, Point(trous[0]->x(), trous[0]->y()), true);
        for (const auto& trou : trous) trou->setVisible(false);
        page->enleveTrouInactif();
        if (page->trous->numChildren() != 0) std::abort();
        page->update();
    }
    page->dispose();
    return 0;
}
