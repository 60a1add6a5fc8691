// The five decors on the right-hand page as the illustration page lays them out (page
// picture, tinted background, pieces fully shown), two seeds each; then each opponent standing
// in its decor where the page puts it, with the hero, to judge the figures' scale.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "displayObjects/Dragon.h"
#include "displayObjects/Fee.h"
#include "displayObjects/Foret.h"
#include "displayObjects/Hero.h"
#include "displayObjects/Marecage.h"
#include "displayObjects/Montagne.h"
#include "displayObjects/Ogre.h"
#include "displayObjects/PageStandIn.h"
#include "displayObjects/Sorciere.h"
#include "displayObjects/Volcan.h"
#include "platform/lang/Math.h"
#include "renders/RenderJobs.h"
#include "renders/RenderStudio.h"
#include "utils/SortY.h"

namespace {

struct Layout {
    std::string name;
    std::uint32_t background;
    std::function<std::shared_ptr<Decor>()> decor;
    std::function<std::shared_ptr<Opposant>()> figure;
    std::optional<double> figureX;  // none: the page puts the figure's left edge at its centre
    double figureFeetY;  // where the page's entrance leaves the figure's feet
};

const std::vector<Layout>& layouts() {
    static const std::vector<Layout> all = {
        {"volcan", 0xBC8FCC, [] { return std::make_shared<Volcan>(); },
         [] { return std::make_shared<Dragon>(1); }, 17, -80},
        {"foret_verte", 0xA9E1BA, [] { return std::make_shared<Foret>(1); },
         [] { return std::make_shared<Fee>(1); }, std::nullopt, -110},
        {"foret_automne", 0xE2DA91, [] { return std::make_shared<Foret>(2); },
         [] { return std::make_shared<Fee>(2); }, std::nullopt, -110},
        {"montagne", 0x8998BF, [] { return std::make_shared<Montagne>(); },
         [] { return std::make_shared<Ogre>(1); }, std::nullopt, -60},
        {"marecage", 0x7DB38F, [] { return std::make_shared<Marecage>(); },
         [] { return std::make_shared<Sorciere>(1); }, std::nullopt, -55},
    };
    return all;
}

void decor(RenderStudio& studio, const Layout& layout, std::uint64_t seed, bool withFigure) {
    Math::seed(seed);
    auto illustration = layout.decor();
    showAll(*illustration);
    auto page = rightPageStandIn(layout.background);
    studio.canvas().addChild(page);
    page->addChild(illustration);
    std::shared_ptr<Opposant> figure;
    if (withFigure) {
        figure = layout.figure();
        figure->setup();
        figure->update(0);
        figure->setPivotX(figure->width() * 0.5);
        figure->setPivotY(figure->getBounds(figure.get()).bottom());
        figure->setX(layout.figureX.value_or(figure->width() * 0.5));
        figure->setY(layout.figureFeetY);
        illustration->addChild(figure);
        // The hero where the page first puts it, for the figures' scale.
        auto hero = std::make_shared<Hero>();
        hero->setup();
        hero->setY(210);
        illustration->addChild(hero);
    }
    studio.onFrame([illustration, figure] {
        if (figure) figure->update(0);
        illustration->update();
        illustration->sortChildren(SortY::sort);
    });
    studio.advance(withFigure ? 1000 : 100);
    const std::string file = (withFigure ? "scene_" : "decor_") + layout.name + "_seed" + std::to_string(seed);
    studio.save(file);
    studio.save(file + "_stage", true);
}

RenderJobs::Add decors("decors", [](RenderStudio& studio) {
    for (const Layout& layout : layouts()) {
        for (std::uint64_t seed : {7u, 2024u}) {
            decor(studio, layout, seed, false);
            studio.clear();
        }
    }
});

RenderJobs::Add figuresInDecors("scenes", [](RenderStudio& studio) {
    for (const Layout& layout : layouts()) {
        decor(studio, layout, 11, true);
        studio.clear();
    }
});

}  // namespace
