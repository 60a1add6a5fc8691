// Writes every sound of the game into the folder given as the only argument.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "OggWriter.h"
#include "SoundCatalog.h"

// libvorbis VBR quality for mono effects and for stereo music.
static constexpr float EffectQuality = 0.4f;
static constexpr float MusicQuality = 0.5f;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    const std::vector<SoundCatalog::Entry> entries = SoundCatalog::all();

    // Each sound is independent of the others: share them out among threads, the long music
    // first so it does not finish last.
    std::vector<std::size_t> order(entries.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Music entries move to the front; stable_partition keeps catalog order within each group.
    std::stable_partition(order.begin(), order.end(), [&](std::size_t i) { return bool(entries[i].music); });

    // Each worker claims the next unclaimed index by post-incrementing next, so every entry is
    // written exactly once.
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex report;
    auto work = [&] {
        for (std::size_t k; (k = next++) < order.size();) {
            const SoundCatalog::Entry& e = entries[order[k]];
            const std::string path = (folder / e.file).string();
            try {
                if (e.music)
                    OggWriter::writeStereo(path, e.music(), MusicQuality);
                else
                    OggWriter::writeMono(path, e.effect(), EffectQuality);
            } catch (const std::exception& ex) {
                // The lock keeps messages from different threads from interleaving; a failure is
                // recorded, and the other sounds still get written.
                std::lock_guard lock(report);
                std::fprintf(stderr, "%s: %s\n", e.file.c_str(), ex.what());
                failed = true;
            }
        }
    };
    // hardware_concurrency may report 0, so the count is clamped to between 1 and 8 threads.
    const unsigned count = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < count; ++i) threads.emplace_back(work);
    for (std::thread& t : threads) t.join();
    // Exit status is 1 if any sound failed, 2 for bad usage and 0 otherwise.
    return failed ? 1 : 0;
}
