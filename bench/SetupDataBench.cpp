#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/lang/Math.h"
#include "platform/lang/Xml.h"
#include "scenes/DonneesChapitre.h"
#include "shell/Constants.h"
#include "shell/Interface.h"
#include "platform/textures/AssetManager.h"

// The draw and the word lists of one chapter, with the game's data files, against the time
// of one frame at 30 frames per second (it runs between two steps of a page turn).
static void BM_SetupData(benchmark::State& state) {
    auto store = std::make_shared<AssetManager>();
    for (const char* name : {"xmlPersos", "xmlLexiqueNomsMasculins", "xmlLexiqueNomsFeminins", "xmlLexiqueVerbes",
                             "xmlLexiqueAdjectifsMasculins", "xmlLexiqueAdjectifsFeminins"}) {
        std::ifstream in(std::string(VERBOLUNE_TEST_ASSETS) + "/data/" + name + ".xml", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        store->addXml(name, *Xml::parse(text.str()).firstElement());
    }
    Interface::sAssets = store;
    DonneesChapitre scene;
    Math::seed(1);

    // The three traces of every call go to /dev/null, not to the report.
    std::cout.flush();
    std::fflush(stdout);
    const int saved = dup(1);
    const int devNull = open("/dev/null", O_WRONLY);
    dup2(devNull, 1);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) scene.setupData();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    std::fflush(stdout);
    dup2(saved, 1);
    close(devNull);
    close(saved);
    Interface::sAssets = nullptr;

    const double frame = 1.0 / 30.0;
    state.counters["ratio_to_frame"] = elapsed.count() / static_cast<double>(state.iterations()) / frame;
}
BENCHMARK(BM_SetupData)->Unit(benchmark::kMillisecond);
