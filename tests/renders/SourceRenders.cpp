// The four word sources with a word above each, as the illustration page shows them.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "displayObjects/Generateur.h"
#include "renders/BookSpread.h"
#include "renders/RenderJobs.h"
#include "renders/RenderStudio.h"
#include "utils/GenreOpposant.h"

namespace {
struct Sujet {
    GenreOpposant::Type type;
    bool miroir;  // as the page mirrors a source left of the ring's centre
    std::uint32_t fond;
};

const Sujet kSujets[] = {
    {GenreOpposant::Fee, false, 0xA9E1BA},
    {GenreOpposant::Ogre, false, 0x8998BF},
    {GenreOpposant::Dragon, true, 0xBC8FCC},
    {GenreOpposant::Sorciere, false, 0x7DB38F},
};

// The four sources, each on its opponent's background: in a row as on the page, or twice as
// big in a square to look at the pictures.
std::vector<std::shared_ptr<Generateur>> pose(RenderStudio& studio, bool gros) {
    std::vector<std::shared_ptr<Generateur>> all;
    for (int i = 0; i < 4; ++i) {
        const Sujet& s = kSujets[i];
        // The source draws its first word from the lists of a chapter of its own opponent.
        drawOpponent(GenreOpposant::kTous[s.type].nom, 2);
        const double cx = gros ? 350 + 700 * (i % 2) : 175 + 350 * i;
        const double cy = gros ? 270 + 540 * (i / 2) : 540;
        auto fond = std::make_shared<Quad>(gros ? 690 : 330, gros ? 530 : 420, s.fond);
        fond->alignPivot();
        fond->setX(cx);
        fond->setY(cy);
        studio.canvas().addChild(fond);
        auto source = std::make_shared<Generateur>();
        source->setup(s.type);
        if (s.miroir) source->creature()->setScaleX(-source->creature()->scaleX());
        source->setAlpha(1);
        source->setScaleX(gros ? 2 : 1);
        source->setScaleY(gros ? 2 : 1);
        source->setX(cx);
        source->setY(cy + (gros ? 160 : 80));
        studio.canvas().addChild(source);
        all.push_back(source);
    }
    studio.onFrame([all] {
        for (const auto& source : all) source->update();
    });
    return all;
}

RenderJobs::Add row("sources_row", [](RenderStudio& studio) {
    studio.background(0xFBF4E8);
    pose(studio, false);
    studio.advance(1500);
    studio.save("sources_row");
});

RenderJobs::Add close("sources_close", [](RenderStudio& studio) {
    studio.background(0xFBF4E8);
    auto all = pose(studio, true);
    studio.advance(1500);
    studio.save("sources_close");
    // Every word runs out: the creatures stir (the dragon never does) and the words fade up.
    for (const auto& source : all) source->ticksDepart -= source->delai;
    studio.advance(140);
    studio.save("sources_close_expiring");
});
}  // namespace
