/*
 * Builds the list of game sound files, each paired with a function that makes its samples.
 * Numbered effects get one entry per variant, and music entries render a song through
 * LoopRenderer. Nothing is synthesised here; each function runs only when the caller invokes it.
 */
#include "SoundCatalog.h"

#include <cstdio>

#include "Ambiances.h"
#include "Click.h"
#include "CreatureVoices.h"
#include "Footsteps.h"
#include "LoopRenderer.h"
#include "PageTurn.h"

static void numbered(std::vector<SoundCatalog::Entry>& out, const std::string& prefix, int count,
                     Samples (*make)(int)) {
    for (int i = 1; i <= count; ++i) {
        char number[12];
        // Zero-padded to three digits, so variant 2 of PageTurn gives "page tourne-002.ogg".
        std::snprintf(number, sizeof number, "%03d", i);
        // make and i are copied into the closure, so each entry keeps its own variant number.
        out.push_back({prefix + "-" + number + ".ogg", [make, i] { return make(i); }, {}});
    }
}

static SoundCatalog::Entry music(const std::string& file, Song (*song)()) {
    // The Song is built inside the lambda, so it is made afresh each time the entry is rendered.
    return {file, {}, [song] { return LoopRenderer::render(song()); }};
}

std::vector<SoundCatalog::Entry> SoundCatalog::all() {
    std::vector<Entry> out;
    numbered(out, "joueur footsteps papier", 20, Footsteps::paper);
    numbered(out, "joueur footsteps loc-dragon", 6, Footsteps::stoneAndEmbers);
    numbered(out, "joueur footsteps loc-fee", 8, Footsteps::mossAndLeaves);
    numbered(out, "joueur footsteps loc-ogre", 18, Footsteps::gravelAndBones);
    numbered(out, "joueur footsteps loc-sorciere", 10, Footsteps::mud);
    numbered(out, "page tourne", 2, PageTurn::turn);
    numbered(out, "spawner loc-fee", 8, CreatureVoices::birdChirps);
    numbered(out, "spawner loc-dragon", 5, CreatureVoices::dragonPuff);
    numbered(out, "spawner loc-ogre", 6, CreatureVoices::skullClacks);
    numbered(out, "spawner loc-sorciere", 6, CreatureVoices::frogCroak);
    out.push_back({"ui click.ogg", Click::tick, {}});
    out.push_back(music("ambiance loc-dragon.ogg", Ambiances::dragon));
    out.push_back(music("ambiance loc-fee.ogg", Ambiances::fairy));
    out.push_back(music("ambiance loc-ogre.ogg", Ambiances::ogre));
    out.push_back(music("ambiance loc-sorciere.ogg", Ambiances::witch));
    return out;
}
