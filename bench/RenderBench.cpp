/*
 * Times two GPU frames through the engine's batching renderer against references, each frame
 * followed by sync so the GPU's work is counted. The first draws a tree of nested images of one
 * sheet, then replays the same quads, gathered once by CollectingSink, in a single
 * SDL_RenderGeometry call; alternate times both, and their ratio is reported beside kTargetRatio.
 * The second builds a page-like stage on a StageEngine with tweens and an "enterFrame" listener
 * and times whole engine frames. TextureChangeCounter then gives the fewest draw calls the tree's
 * texture order allows, set against the engine's count.
 */
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "NestedImages.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/Juggler.h"
#include "platform/animation/Tween.h"
#include "platform/app/AppStage.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/engine/StageEngine.h"
#include "platform/render/BatchRenderer.h"
#include "platform/render/GpuTexture.h"
#include "platform/render/Font.h"
#include "platform/render/QuadSink.h"
#include "platform/textures/Texture.h"

namespace {

// Only reported as a counter beside the measured ratio; nothing here compares the two.
constexpr double kTargetRatio = 1.25;

// Builds a 512 x 512 RGBA sheet of one grey shade, 1,048,576 bytes moved into the texture, with
// some pixels transparent so that the sheet is not wholly opaque.
std::shared_ptr<Texture> sheet(std::uint8_t shade) {
    std::vector<std::uint8_t> px(512 * 512 * 4);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        px[i] = px[i + 1] = px[i + 2] = shade;
        // Every seventh pixel in row order is transparent: pixels 0, 7 and 14 get alpha 0, the
        // rest 255.
        px[i + 3] = static_cast<std::uint8_t>((i / 4) % 7 == 0 ? 0 : 255);
    }
    return Texture::fromPixels(512, 512, std::move(px));
}

// Counts the changes of root texture along the painter's order: the fewest calls possible.
class TextureChangeCounter : public QuadSink {
public:
    int changes = 0;
    // Quads with zero or negative alpha are skipped, so hidden objects never add a change.
    void addQuad(const Texture* texture, const QuadVertex (&)[4], std::uint32_t, float alpha) override {
        if (alpha <= 0)
            return;
        // Regions cut from one sheet share its root, so they count as one texture.
        const Texture* root = texture ? &texture->root() : nullptr;
        // The changes == 0 test makes the first visible quad count even when it is untextured,
        // since mLast starts as nullptr.
        if (changes == 0 || root != mLast)
            ++changes;
        mLast = root;
    }

private:
    const Texture* mLast = nullptr;
};

// Keeps the quads the tree sends, to replay them straight to SDL.
class CollectingSink : public QuadSink {
public:
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    // The texture is ignored; the replay draws every quad with the one sheet.
    void addQuad(const Texture*, const QuadVertex (&corners)[4], std::uint32_t color, float alpha) override {
        // The colour is multiplied by alpha and truncated: 0x23A667 at alpha 0.5 gives r 17, g 83,
        // b 51 and a 127.
        const SDL_Color c{static_cast<Uint8>(((color >> 16) & 0xFF) * alpha), static_cast<Uint8>(((color >> 8) & 0xFF) * alpha),
                          static_cast<Uint8>((color & 0xFF) * alpha), static_cast<Uint8>(255 * alpha)};
        const int base = static_cast<int>(vertices.size());
        for (const QuadVertex& v : corners)
            vertices.push_back(SDL_Vertex{{v.x, v.y}, c, {v.u, v.v}});
        // Two triangles per quad, corners 0-1-2 and 1-3-2, so corner 3 lies opposite corner 0;
        // base offsets the indices into the shared vertex array.
        for (int i : {0, 1, 2, 1, 3, 2})
            indices.push_back(base + i);
    }
};

}  // namespace

// 2,000 tinted, rotated images of one sheet in nested sprites, drawn by the
// batching renderer; the reference sends the same quads, computed beforehand, straight to
// SDL_RenderGeometry in one call. Both clear the window, draw, present and wait for the GPU.
static void BM_Draw2000ImagesVsDirectGeometry(benchmark::State& state) {
    Window w;
    BatchRenderer renderer(w.window);
    SDL_Renderer* sdl = renderer.sdlRenderer();
    auto stage = std::make_shared<Stage>(kWindowWidth, kWindowHeight);
    auto atlas = sheet(230);
    // The region at (32, 64), 48 x 48, shares the atlas as its root, so the renderer can batch
    // every image.
    auto region = Texture::fromTexture(atlas, Rectangle(32, 64, 48, 48));
    addNestedImages(*stage, region);
    const Rectangle viewPort(0, 0, kWindowWidth, kWindowHeight);

    // The reference: the first frame's quads, replayed with the same texture.
    CollectingSink collected;
    // Collected once before timing; nothing updates the stage between frames, so the replayed
    // quads stay those the tree draws.
    stage->render(collected, Matrix(), 1.0f);
    renderer.beginFrame(0x23203D, viewPort, kWindowWidth, kWindowHeight, 0xFBF4E8);
    stage->render(renderer, Matrix(), 1.0f);  // uploads the sheet
    renderer.endFrame();
    // Read only after the frame above, since the sheet's GPU texture exists only once it has been
    // drawn.
    SDL_Texture* gpuSheet = atlas->gpu->sdlTexture();
    auto directFrame = [&] {
        // Mirrors beginFrame's arguments: the clip is reset, the window cleared to 0x23203D, then
        // the whole viewport filled with 0xFBF4E8.
        SDL_RenderSetClipRect(sdl, nullptr);
        SDL_SetRenderDrawColor(sdl, 0x23, 0x20, 0x3D, 255);
        SDL_RenderClear(sdl);
        SDL_SetRenderDrawColor(sdl, 0xFB, 0xF4, 0xE8, 255);
        SDL_FRect all{0, 0, kWindowWidth, kWindowHeight};
        SDL_RenderFillRectF(sdl, &all);
        SDL_RenderGeometry(sdl, gpuSheet, collected.vertices.data(), static_cast<int>(collected.vertices.size()),
                           collected.indices.data(), static_cast<int>(collected.indices.size()));
        SDL_RenderPresent(sdl);
        sync(sdl);
    };
    auto treeFrame = [&] {
        renderer.beginFrame(0x23203D, viewPort, kWindowWidth, kWindowHeight, 0xFBF4E8);
        stage->render(renderer, Matrix(), 1.0f);
        renderer.endFrame();
        renderer.present();
        sync(sdl);
    };
    // Five untimed rounds of each frame, alternated, before measuring.
    for (int i = 0; i < 5; ++i) {
        directFrame();
        treeFrame();
    }
    // alternate returns the tree's milliseconds first, then the direct replay's.
    const auto [frameMs, referenceMs] = alternate(state, treeFrame, directFrame);
    state.counters["frame_ms"] = frameMs;
    state.counters["direct_ms"] = referenceMs;
    state.counters["ratio"] = frameMs / referenceMs;
    state.counters["target_ratio"] = kTargetRatio;
    state.counters["draw_calls"] = renderer.drawCalls();
}
BENCHMARK(BM_Draw2000ImagesVsDirectGeometry)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A typical game spread: two page pictures, decor and figures from two sheets, a veil, and 20
// text fields (a poem's pieces and four words of letters); 50 figures move in "enterFrame" and
// 30 are tweened on the engine's juggler. Update and drawing of one frame, GPU included.
static void BM_TypicalPageFrame(benchmark::State& state) {
    Window w;
    AppStage appStage(w.window, 0x23203D, StageDisplayState::NORMAL);
    // The viewport covers the whole window while the stage is 1400 x 1080, so the stage is drawn
    // fitted into it.
    StageEngine engine([] { return std::make_shared<Sprite>(); }, appStage, Rectangle(0, 0, kWindowWidth, kWindowHeight));
    engine.stage().setStageWidth(1400);
    engine.stage().setStageHeight(1080);
    engine.start();
    // The test assets' font is used when it can be opened; otherwise the system path, which is not
    // checked.
    std::string font = std::string(VERBOLUNE_TEST_ASSETS) + "/fonts/Quicksand-Regular.ttf";
    if (FILE* file = std::fopen(font.c_str(), "rb"))
        std::fclose(file);
    else
        font = "/usr/share/fonts/truetype/quicksand/Quicksand-Regular.ttf";
    Font::registerFont("Quicksand Regular", font);

    auto atlas1 = sheet(240), atlas2 = sheet(200);
    auto page = Texture::fromTexture(atlas1, Rectangle(0, 0, 300, 480));
    auto piece1 = Texture::fromTexture(atlas1, Rectangle(300, 0, 64, 64));
    auto piece2 = Texture::fromTexture(atlas2, Rectangle(0, 0, 96, 96));
    Stage& stage = engine.stage();
    for (int side = 0; side < 2; ++side) {
        auto picture = std::make_shared<Image>(page);
        // A scale of -2 mirrors the right page about its x: placed at 1320, its 600 pixels reach
        // left to 720, while the left page spans 80 to 680.
        picture->setScaleX(side ? -2 : 2);
        picture->setScaleY(2);
        picture->setX(side ? 1320 : 80);
        picture->setColor(side ? 0xFBF4E8 : 0xF3EBDF);
        stage.addChild(picture);
    }
    auto poem = std::make_shared<Sprite>();
    stage.addChild(poem);
    for (int i = 0; i < 12; ++i) {
        auto line = std::make_shared<TextField>(600, 500, "Le dragon aime les mots " + std::to_string(i), "Quicksand Regular", 22,
                                                0x23203D);
        line->setAutoSize("bothDirections");
        line->setHAlign("left");
        line->setX(120);
        line->setY(200 + i * 45);
        poem->addChild(line);
    }
    auto decor = std::make_shared<Sprite>();
    decor->setX(1000);
    decor->setY(540);
    stage.addChild(decor);
    std::vector<std::shared_ptr<DisplayObject>> movers;
    // Of the 180 figures, 60 use piece2 (every i divisible by 3) and 120 use piece1; positions
    // fall within ±300 and ±400 of the decor's origin.
    for (int i = 0; i < 180; ++i) {
        auto figure = std::make_shared<Image>(i % 3 ? piece1 : piece2);
        figure->setX(std::fmod(i * 37.0, 600) - 300);
        figure->setY(std::fmod(i * 53.0, 800) - 400);
        figure->setRotation(i * 0.2);
        figure->setColor(i % 2 ? 0x23A667 : 0xFFFFFF);
        decor->addChild(figure);
        // Movers are the first 50 figures with i divisible by 3, that is i = 0 to 147.
        if (i % 3 == 0 && movers.size() < 50)
            movers.push_back(figure);
        // i % 6 == 1 selects 30 figures to tween.
        if (i % 6 == 1) {
            auto tween = std::make_shared<Tween>(figure, 2.0, "easeInOut");
            tween->animate("y", figure->y() + 40);
            tween->setRepeatCount(0);
            tween->setReverse(true);
            engine.juggler().add(tween);
        }
    }
    for (int i = 0; i < 8; ++i) {
        auto word = std::make_shared<TextField>(500, 500, "mot" + std::to_string(i), "Quicksand Regular", 22, 0x23203D);
        word->setAutoSize("bothDirections");
        word->setX(std::fmod(i * 90.0, 500) - 250);
        word->setY(250);
        decor->addChild(word);
    }
    auto veil = std::make_shared<Quad>(1400, 1080, 0x000000);
    veil->setAlpha(0.2);
    stage.addChild(veil);
    double t = 0;
    // Each frame t advances by 1/30 and mover i shifts by sin(t + i), at most one pixel; the decor
    // is then sorted by y, the comparator truncating the difference to int.
    stage.addEventListener("enterFrame", Listener::unowned([&](Event&) {
        t += 1.0 / 30;
        for (std::size_t i = 0; i < movers.size(); ++i)
            movers[i]->setX(movers[i]->x() + std::sin(t + i));
        decor->sortChildren([](DisplayObject& a, DisplayObject& b) { return static_cast<int>(a.y() - b.y()); });
    }));
    SDL_Renderer* sdl = SDL_GetRenderer(w.window);
    // Five untimed frames before measuring.
    for (int i = 0; i < 5; ++i) {
        engine.nextFrame(1.0 / 30);
        sync(sdl);
    }

    for (auto _ : state) {
        engine.nextFrame(1.0 / 30);
        sync(sdl);
    }
    // One render after timing into the counter gives the fewest draw calls the painter's order
    // allows.
    TextureChangeCounter counter;
    stage.render(counter, Matrix(), 1.0f);
    int objects = 0;
    // Counts the stage itself and every descendant, recursing through containers.
    std::function<void(DisplayObject&)> count = [&](DisplayObject& o) {
        ++objects;
        if (auto* container = dynamic_cast<DisplayObjectContainer*>(&o))
            for (auto& child : container->children())
                count(*child);
    };
    count(stage);
    state.counters["objects"] = objects;
    state.counters["draw_calls"] = engine.drawCalls();
    state.counters["texture_changes"] = counter.changes;
}
BENCHMARK(BM_TypicalPageFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
