#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "platform/animation/Juggler.h"
#include "platform/animation/Tween.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "NestedImages.h"
#include "harness/RecordingSink.h"
#include "platform/textures/Texture.h"

namespace {
constexpr double kReferenceNsPerObject = 150;

// 2,000 tinted, rotated images in nested sprites: 10 groups of 10 subgroups of 20 images.
struct Scene {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(1400, 1080);
    std::vector<std::shared_ptr<Image>> images;
    Scene() {
        auto sheet = Texture::empty(1024, 1024);
        auto region = Texture::fromTexture(sheet, Rectangle(32, 64, 48, 48));
        images = addNestedImages(*stage, region);
    }
};
}  // namespace

// The tree's own cost per object and frame: every image turns a little (its matrix is rebuilt),
// then the whole tree is traversed and its quads stored, as a renderer would receive them.
static void BM_TreeRender2000Images(benchmark::State& state) {
    Scene scene;
    RecordingSink sink;
    sink.quads.reserve(scene.images.size());
    double angle = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        angle += 0.01;
        for (auto& image : scene.images) image->setRotation(angle);
        sink.quads.clear();
        scene.stage->render(sink, Matrix(), 1.0f);
        benchmark::DoNotOptimize(sink.quads.data());
    }
    double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    double perObject = ns / (static_cast<double>(state.iterations()) * scene.images.size());
    state.counters["ns_per_object"] = perObject;
    state.counters["ratio_vs_150ns"] = perObject / kReferenceNsPerObject;
    state.counters["quads"] = static_cast<double>(sink.quads.size());
}
BENCHMARK(BM_TreeRender2000Images)->Unit(benchmark::kMicrosecond);

// A juggler advancing 1,000 endless tweens (two properties each) by one frame.
static void BM_Juggler1000Tweens(benchmark::State& state) {
    auto root = std::make_shared<Sprite>();
    Juggler juggler;
    for (int i = 0; i < 1000; ++i) {
        auto quad = std::make_shared<Quad>(10, 10);
        root->addChild(quad);
        auto tween = std::make_shared<Tween>(quad, 1.0 + i * 0.001, "easeInOut");
        tween->moveTo(100, 200);
        tween->setRepeatCount(0);
        tween->setReverse(true);
        juggler.add(tween);
    }
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) juggler.advanceTime(1.0 / 30);
    double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    state.counters["ns_per_tween"] = ns / (static_cast<double>(state.iterations()) * 1000);
    state.counters["tweens"] = static_cast<double>(juggler.size());
}
BENCHMARK(BM_Juggler1000Tweens)->Unit(benchmark::kMicrosecond);
