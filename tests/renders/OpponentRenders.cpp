// The four opponents, each in its four variants, as their owners build and animate them: at
// rest (set up, one update) and in the middle of their animations, with the hero far to the
// left (-900), at the page's centre (0) and at the right edge (330).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Sprite.h"
#include "displayObjects/Dragon.h"
#include "displayObjects/Fee.h"
#include "displayObjects/Ogre.h"
#include "displayObjects/Sorciere.h"
#include "renders/RenderJobs.h"
#include "renders/RenderStudio.h"

namespace {

struct Kind {
    std::string name;
    std::uint32_t background;  // the illustration page's tint for this opponent
    std::function<std::shared_ptr<Opposant>(int)> make;
};

const std::vector<Kind>& kinds() {
    static const std::vector<Kind> all = {
        {"dragon", 0xBC8FCC, [](int v) { return std::make_shared<Dragon>(v); }},
        {"fee", 0xA9E1BA, [](int v) { return std::make_shared<Fee>(v); }},
        {"ogre", 0x8998BF, [](int v) { return std::make_shared<Ogre>(v); }},
        {"sorciere", 0x7DB38F, [](int v) { return std::make_shared<Sorciere>(v); }},
    };
    return all;
}

// The four variants on a 2 x 2 grid of the stage, feet at the bottom of each cell, updated
// every frame like the page updates its figure.
void variants(RenderStudio& studio, const Kind& kind, int heroX, bool animated) {
    std::vector<std::shared_ptr<Opposant>> figures;
    for (int v = 1; v <= 4; ++v) {
        auto figure = kind.make(v);
        figure->setup();
        figure->update(heroX);
        figure->setPivotX(figure->width() * 0.5);
        figure->setPivotY(figure->getBounds(figure.get()).bottom());
        figure->setX(350 + ((v - 1) % 2) * 700);
        figure->setY(470 + ((v - 1) / 2) * 540);
        studio.canvas().addChild(figure);
        figures.push_back(figure);
    }
    studio.onFrame([figures, heroX] {
        for (const auto& figure : figures) figure->update(heroX);
    });
    studio.background(kind.background);
    // Mid-animation: wings half open, the fire a few frames on, arms and bodies on their way.
    studio.advance(animated ? 1300 : 0);
    const std::string file =
        "opponent_" + kind.name + (animated ? "_moving" : "_rest") + "_hero" + std::to_string(heroX);
    studio.save(file);
    studio.save(file + "_stage", true);
}

void allOf(RenderStudio& studio, const Kind& kind) {
    for (int heroX : {-900, 0, 330}) {
        for (bool animated : {false, true}) {
            variants(studio, kind, heroX, animated);
            studio.clear();
        }
    }
}

RenderJobs::Add dragon("opponent_dragon", [](RenderStudio& studio) { allOf(studio, kinds()[0]); });
RenderJobs::Add fee("opponent_fee", [](RenderStudio& studio) { allOf(studio, kinds()[1]); });
RenderJobs::Add ogre("opponent_ogre", [](RenderStudio& studio) { allOf(studio, kinds()[2]); });
RenderJobs::Add sorciere("opponent_sorciere", [](RenderStudio& studio) { allOf(studio, kinds()[3]); });

}  // namespace
