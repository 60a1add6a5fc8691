#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "BenchSupport.h"
#include "harness/CountingSink.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/render/Font.h"
#include "platform/render/GlyphSheet.h"

namespace {
// A panel's worth of text, as the help panel shows it.
constexpr const char* kText =
    "Tavrolin doit trouver les mots qui plaisent \u00e0 chacun des personnages du livre. "
    "Touche un mot au-dessus d\u2019une cr\u00e9ature : Tavrolin ira le chercher. "
    "Touche ensuite un trou de la po\u00e9sie de la m\u00eame couleur pour l\u2019y d\u00e9poser.\n"
    "Attention, certains mots ne plairont pas du tout ! Lis bien ce que le personnage aime, "
    "et choisis les mots qui lui iront le mieux. Quand la po\u00e9sie est remplie, tourne la page.";

std::string fontFile() {
    const std::string built = std::string(VERBOLUNE_TEST_ASSETS) + "/fonts/Quicksand-Regular.ttf";
    if (FILE* file = std::fopen(built.c_str(), "rb")) {
        std::fclose(file);
        return built;
    }
    return "/usr/share/fonts/truetype/quicksand/Quicksand-Regular.ttf";
}
}  // namespace

// A panel's text whose container swells and shrinks a little every frame, as a panel pops open,
// against the same text standing still, at the starting window (the stage at 0.64). The text is
// laid out again at each frame's scale, but its glyphs come from the sheet: after the first
// swell, no frame makes a glyph.
static void BM_TextInAnimatedScale(benchmark::State& state) {
    Font::registerFont("Quicksand Regular", fontFile());
    auto panelOf = [] {
        auto panel = std::make_shared<Sprite>();
        auto text = std::make_shared<TextField>(1000, 800, kText, "Quicksand Regular", 25, 0x23203D);
        text->setAutoSize("vertical");
        panel->addChild(text);
        return panel;
    };
    const auto animated = panelOf(), still = panelOf();
    CountingSink sink;
    const Rectangle window(0, 0, 900, 694);
    int frame = 0;
    auto draw = [&](Sprite& panel, double scale) {
        panel.setScaleX(scale);
        panel.setScaleY(scale);
        sink.beginFrame(0, window, 1400, 1080, 0);
        panel.render(sink, Matrix(), 1.0f);
        sink.endFrame();
        benchmark::DoNotOptimize(sink.quads());
    };
    // One swell first: every size it passes through is in the sheet from then on.
    for (int i = 0; i < 120; ++i) draw(*animated, 1 + 0.1 * std::sin(i * 0.05));
    const std::size_t made = GlyphSheet::glyphsMade();
    const auto [animatedMs, stillMs] =
        alternate(state, [&] { draw(*animated, 1 + 0.1 * std::sin(++frame * 0.05)); }, [&] { draw(*still, 1.0); });
    state.counters["animated_ms"] = animatedMs;
    state.counters["still_ms"] = stillMs;
    state.counters["ratio_vs_still"] = animatedMs / stillMs;
    state.counters["glyphs_made"] = static_cast<double>(GlyphSheet::glyphsMade() - made);
}
BENCHMARK(BM_TextInAnimatedScale)->Unit(benchmark::kMillisecond)->MinTime(1.0);
