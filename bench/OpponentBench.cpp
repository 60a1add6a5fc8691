// The illustration page's scenery: one frame of an opponent standing in its decor (the
// figure's update, the decor's update, the depth sort, the game juggler and the drawing, GPU
// included), against the same number of plain images drawn where they stand. Also counts the
// slabs that volcanoes give up for want of room.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "GameAssets.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/Juggler.h"
#include "platform/app/AppStage.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "displayObjects/Dragon.h"
#include "displayObjects/Fee.h"
#include "displayObjects/Foret.h"
#include "displayObjects/Marecage.h"
#include "displayObjects/Montagne.h"
#include "displayObjects/Ogre.h"
#include "displayObjects/PageStandIn.h"
#include "displayObjects/Sorciere.h"
#include "displayObjects/Volcan.h"
#include "platform/engine/StageEngine.h"
#include "platform/lang/Math.h"
#include "platform/lang/Std.h"
#include "platform/render/QuadSink.h"
#include "shell/Constants.h"
#include "shell/Interface.h"
#include "platform/textures/AssetManager.h"
#include "utils/SortY.h"

namespace {

struct Opponent {
    const char* name;
    std::function<std::shared_ptr<Decor>()> decor;
    std::function<std::shared_ptr<Opposant>()> figure;
};

// Each opponent in its own decor; the swamp is the decor with the most pieces, the dragon the
// figure with the most parts and animations.
const Opponent kOpponents[] = {
    {"fee", [] { return std::make_shared<Foret>(1); }, [] { return std::make_shared<Fee>(1); }},
    {"ogre", [] { return std::make_shared<Montagne>(); }, [] { return std::make_shared<Ogre>(1); }},
    {"dragon", [] { return std::make_shared<Volcan>(); }, [] { return std::make_shared<Dragon>(1); }},
    {"sorciere", [] { return std::make_shared<Marecage>(); }, [] { return std::make_shared<Sorciere>(2); }},
};

// A plain image in place of every image of the tree, at the same box on the stage.
void flatten(const DisplayObject& object, Sprite& into, const DisplayObject& stage) {
    if (const auto* image = dynamic_cast<const Image*>(&object)) {
        auto copy = std::make_shared<Image>(image->texture());
        const Rectangle box = image->getBounds(&stage);
        copy->setX(box.x);
        copy->setY(box.y);
        into.addChild(copy);
    } else if (const auto* container = dynamic_cast<const DisplayObjectContainer*>(&object)) {
        for (const auto& child : container->children()) flatten(*child, into, stage);
    }
}

// The right-hand page as the illustration page lays it out: the page picture and its tinted
// background (atlas01), the decor with the opponent in it (atlas02); beside it, hidden, the
// same images as plain ones where they stand.
struct Spread {
    std::shared_ptr<Sprite> page = rightPageStandIn(0xBC8FCC);
    std::shared_ptr<Decor> decor;
    std::shared_ptr<Opposant> figure;
    std::shared_ptr<Sprite> plain = std::make_shared<Sprite>();
    int heroX = -900;

    Spread(const Opponent& opponent, DisplayObjectContainer& stage) {
        Constants::_juggler = std::make_shared<Juggler>();
        Math::seed(5);
        decor = opponent.decor();
        figure = opponent.figure();
        figure->setup();
        figure->update(0);
        figure->setPivotX(figure->width() * 0.5);
        figure->setPivotY(figure->height());
        figure->setY(-80);
        decor->addChild(figure);
        showAll(*decor);
        page->addChild(decor);
        stage.addChild(page);
        flatten(*page, *plain, stage);
        stage.addChild(plain);
        show(true);
    }
    ~Spread() { Constants::_juggler = nullptr; }

    // The page's own work of a frame, the hero walking from left to right.
    void update() {
        figure->update(heroX);
        decor->update();
        decor->sortChildren(SortY::sort);
        Constants::_juggler->advanceTime(1.0 / 30);
        heroX = heroX > 300 ? -900 : heroX + 7;
    }
    void show(bool pageShown) {
        page->setVisible(pageShown);
        plain->setVisible(!pageShown);
    }
};

// The page's frames against the plain images' frames.
void compare(benchmark::State& state, Spread& spread, const std::function<void()>& pageFrame,
             const std::function<void()>& plainFrame) {
    const auto [pageMs, plainMs] = alternate(state, pageFrame, [&] {
        spread.show(false);
        plainFrame();
        spread.show(true);
    });
    state.counters["frame_ms"] = pageMs;
    state.counters["plain_ms"] = plainMs;
    state.counters["ratio"] = pageMs / plainMs;
    state.counters["images"] = spread.plain->numChildren();
}

// Takes the quads and forgets them: the tree's walk without the GPU.
class NullSink : public QuadSink {
public:
    void addQuad(const Texture*, const QuadVertex (&)[4], std::uint32_t, float) override {}
};

}  // namespace

// A whole frame drawn by the real renderer into the window, GPU included.
static void BM_OpponentInDecorFrame(benchmark::State& state) {
    const Opponent& opponent = kOpponents[state.range(0)];
    state.SetLabel(opponent.name);
    Window w;
    AppStage appStage(w.window, 0x23203D, StageDisplayState::NORMAL);
    StageEngine engine([] { return std::make_shared<Sprite>(); }, appStage,
                       Rectangle(0, 0, kWindowWidth, kWindowHeight));
    engine.stage().setStageWidth(kWindowWidth);
    engine.stage().setStageHeight(kWindowHeight);
    engine.start();
    loadGameAssets();
    Spread spread(opponent, engine.stage());
    SDL_Renderer* sdl = SDL_GetRenderer(w.window);
    auto plainFrame = [&] {
        engine.nextFrame(1.0 / 30);
        sync(sdl);
    };
    auto pageFrame = [&] {
        spread.update();
        plainFrame();
    };
    for (int i = 0; i < 5; ++i) pageFrame();
    state.counters["draw_calls"] = engine.drawCalls();
    compare(state, spread, pageFrame, plainFrame);
    engine.stage().removeChildren(0, -1, true);
}
BENCHMARK(BM_OpponentInDecorFrame)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The same frame with the drawing reduced to the tree's walk (no GPU): what the figures' and
// decors' own work costs next to the plain images' walk.
static void BM_OpponentInDecorFrameWithoutGpu(benchmark::State& state) {
    const Opponent& opponent = kOpponents[state.range(0)];
    state.SetLabel(opponent.name);
    loadGameAssets();
    auto stage = std::make_shared<Stage>(kWindowWidth, kWindowHeight);
    Spread spread(opponent, *stage);
    NullSink sink;
    auto plainFrame = [&] { stage->render(sink, Matrix(), 1.0f); };
    auto pageFrame = [&] {
        spread.update();
        plainFrame();
    };
    compare(state, spread, pageFrame, plainFrame);
}
BENCHMARK(BM_OpponentInDecorFrameWithoutGpu)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

// Slabs given up after every place tried overlapped, over 10,000 seeded volcanoes (goal: none).
static void BM_VolcanDroppedSlabs(benchmark::State& state) {
    loadGameAssets();
    long dropped = 0, slabs = 0;
    for (auto _ : state) {
        dropped = slabs = 0;
        for (std::uint64_t seed = 1; seed <= 10000; ++seed) {
            Math::seed(seed);
            const int drawn = Std::toInt(Math::random() * 8 + 8);  // the volcano's own first draw
            Math::seed(seed);
            Volcan volcan;
            const int kept = static_cast<DisplayObjectContainer&>(*volcan.getChildByName("sol")).numChildren();
            dropped += drawn - kept;
            slabs += drawn;
        }
    }
    state.counters["volcanoes"] = 10000;
    state.counters["slabs"] = static_cast<double>(slabs);
    state.counters["dropped"] = static_cast<double>(dropped);
    state.counters["places_tried_per_slab_at_most"] = Volcan::kPlacesEssayees;
}
BENCHMARK(BM_VolcanDroppedSlabs)->Unit(benchmark::kMillisecond)->Iterations(1);
