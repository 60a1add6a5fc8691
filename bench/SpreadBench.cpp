// One frame of the busiest game spread as the book shows it: the back cover's two halves, the
// right page's background, the poem page at its fullest (a stanza filled, the next half filled)
// and the illustration page of an opponent, its entrance over, the hero walking to and fro and
// taking words, the sources changing their words. The frame's
// update (figures, emitters, sources, depth sort, catch rule, game juggler) and its drawing
// (GPU included, on this machine's renderer) are timed apart, with the draw calls. Reference:
// the same tree drawn with its text fields hidden (what one draw call per text field costs),
// with its pages hidden (the book alone), and with nothing shown (clearing and presenting).
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "GameAssets.h"

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/Juggler.h"
#include "platform/app/AppStage.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "displayObjects/Hero.h"
#include "displayObjects/PageIllustration.h"
#include "displayObjects/Poesie.h"
#include "platform/engine/StageEngine.h"
#include "platform/lang/Math.h"
#include "renders/BookSpread.h"
#include "shell/Constants.h"

namespace {

struct Opponent {
    const char* genre;
    int index;  // in the opponents file
};
// The witch's variant 2 has the most eyes, the dragon the most parts and animations, the swamp
// the most decor pieces.
const Opponent kOpponents[] = {{"fee", 1}, {"ogre", 4}, {"dragon", 8}, {"sorciere", 13}};

void eachText(DisplayObject& object, bool visible, int& count) {
    if (auto* text = dynamic_cast<TextField*>(&object)) {
        text->setVisible(visible);
        ++count;
    } else if (auto* container = dynamic_cast<DisplayObjectContainer*>(&object)) {
        for (const auto& child : container->children()) eachText(*child, visible, count);
    }
}

struct Spread {
    std::shared_ptr<Poesie> poem;
    std::shared_ptr<PageIllustration> page;
    Stage& stage;
    int walks = 0;

    Spread(const Opponent& opponent, Stage& s) : stage(s) {
        Constants::_juggler = std::make_shared<Juggler>();
        Constants::tick = 0;
        Constants::opposantGenre = opponent.genre;
        Constants::opposant = opponent.index;
        // Words of a chapter's usual lengths, so that the sources show five to nine letters.
        auto words = std::make_shared<std::vector<std::string>>(std::vector<std::string>{
            "chanter", "merveille", "douce", "sourire", "papillon", "joyeux", "for\xEAt", "lumi\xE8re", "danser"});
        Constants::bonLexiqueVerbes = Constants::mauvaisLexiqueVerbes = Constants::bonLexiqueNoms =
            Constants::mauvaisLexiqueNoms = Constants::bonLexiqueAdjectifs = Constants::mauvaisLexiqueAdjectifs = words;
        Math::seed(5);
        openBook(stage);
        // The poem at its fullest: the first stanza filled, the second half filled.
        poem = std::make_shared<Poesie>();
        stage.addChild(poem);
        poem->ajouteStrophe();
        remplit(*poem, 99);
        poem->ajouteStrophe();
        remplit(*poem, (poem->trous->numChildren() + 1) / 2);
        page = std::make_shared<PageIllustration>();
        page->setup();
        stage.addChild(page);
        page->apparitionIllustration();
        for (int i = 0; i < 90; ++i) update();  // the entrance, three seconds
    }
    ~Spread() {
        stage.removeChildren(0, -1, true);
        Constants::_juggler = nullptr;
    }

    // The book scene's work for the spread in one frame, the hero always on its way somewhere.
    void update() {
        ++Constants::tick;
        page->update();
        poem->update();
        Hero& hero = *page->hero;
        if (hero.vitesseX == 0 && hero.vitesseY == 0) {
            // To and fro over the ring of sources, stopping on a word now and then.
            const double x = walks % 2 ? 900 : 1120;
            hero.moveTouch(Point(x, 700 + 60 * std::sin(walks)));
            ++walks;
        }
        Constants::_juggler->advanceTime(1.0 / 30);
    }

    int showText(bool visible) {
        int count = 0;
        eachText(stage, visible, count);
        return count;
    }
};

}  // namespace

// The window at the stage's size (the stage drawn 1:1), or at the game's starting 900 x 900
// with the stage fitted inside it (drawn at 0.64).
struct WindowSize {
    const char* name;
    int width, height;
    Rectangle viewPort;
};
const WindowSize kWindows[] = {
    {"stage 1400x1080", kWindowWidth, kWindowHeight, Rectangle(0, 0, kWindowWidth, kWindowHeight)},
    {"window 900x900", 900, 900, Rectangle(0, (900 - 900.0 * 1080 / 1400) / 2, 900, 900.0 * 1080 / 1400)},
};

static void BM_GameSpreadFrame(benchmark::State& state) {
    const Opponent& opponent = kOpponents[state.range(0)];
    const WindowSize& size = kWindows[state.range(1)];
    state.SetLabel(std::string(opponent.genre) + ", " + size.name);
    Window w(size.width, size.height);
    AppStage appStage(w.window, 0x23203D, StageDisplayState::NORMAL);
    StageEngine engine([] { return std::make_shared<Sprite>(); }, appStage, size.viewPort);
    engine.stage().setStageWidth(kWindowWidth);
    engine.stage().setStageHeight(kWindowHeight);
    engine.start();
    loadGameAssets();
    SDL_Renderer* sdl = SDL_GetRenderer(w.window);
    auto draw = [&] {
        engine.nextFrame(1.0 / 30);
        sync(sdl);
    };
    // The frame's two parts; then, as references, the same drawing without the text fields,
    // without the pages (the book alone), and with nothing at all (clearing and presenting).
    double updateMs = 0, drawMs = 0, noTextMs = 0, bookMs = 0, emptyMs = 0;
    int drawCalls = 0, noTextCalls = 0, texts = 0;
    {
        Spread spread(opponent, engine.stage());
        draw();
        auto timedDraw = [&](double& ms) {
            const auto start = std::chrono::steady_clock::now();
            draw();
            ms += millisecondsSince(start);
        };
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            spread.update();
            updateMs += millisecondsSince(start);
            timedDraw(drawMs);
            drawCalls = std::max(drawCalls, engine.drawCalls());

            state.PauseTiming();
            texts = std::max(texts, spread.showText(false));
            timedDraw(noTextMs);
            noTextCalls = std::max(noTextCalls, engine.drawCalls());
            spread.showText(true);
            spread.page->setVisible(false);
            spread.poem->setVisible(false);
            timedDraw(bookMs);
            engine.stage().setVisible(false);
            timedDraw(emptyMs);
            engine.stage().setVisible(true);
            spread.poem->setVisible(true);
            spread.page->setVisible(true);
            state.ResumeTiming();
        }
    }
    const double runs = static_cast<double>(state.iterations());
    for (double* ms : {&updateMs, &drawMs, &noTextMs, &bookMs, &emptyMs}) *ms /= runs;
    state.counters["update_ms"] = updateMs;
    state.counters["draw_ms"] = drawMs;
    state.counters["frame_ms"] = updateMs + drawMs;
    state.counters["draw_calls"] = drawCalls;
    state.counters["text_fields"] = texts;
    state.counters["no_text_draw_ms"] = noTextMs;
    state.counters["no_text_draw_calls"] = noTextCalls;
    state.counters["book_only_draw_ms"] = bookMs;
    state.counters["empty_draw_ms"] = emptyMs;
    // Against the references, and against the goals of 1 ms of update and 8 ms a frame.
    state.counters["draw_ratio_to_no_text"] = drawMs / noTextMs;
    state.counters["draw_ratio_to_empty"] = drawMs / emptyMs;
    state.counters["update_of_goal"] = updateMs / 1.0;
    state.counters["frame_of_goal"] = (updateMs + drawMs) / 8.0;
    Interface::sAssets = nullptr;
}
BENCHMARK(BM_GameSpreadFrame)->ArgsProduct({{0, 1, 2, 3}, {0, 1}})->Unit(benchmark::kMillisecond)->MinTime(2.0);
