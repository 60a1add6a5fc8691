#pragma once
#include <atomic>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/BitmapData.h"

class Sound;
struct SDL_Thread;

// Decodes the pictures and sounds of an asset folder on worker threads while the start-up goes
// on (opening the window, the GPU context, the root), so that the synchronous reads of the
// asset registration find them ready. Results are handed over on the main thread, once each.
class AssetPrefetch {
public:
    // Starts decoding every .png and .ogg file under rootPath + "assets/", biggest first.
    explicit AssetPrefetch(const std::string& rootPath);
    // Waits for the workers.
    ~AssetPrefetch();
    AssetPrefetch(const AssetPrefetch&) = delete;
    AssetPrefetch& operator=(const AssetPrefetch&) = delete;

    // The prefetch alive now, or null.
    static AssetPrefetch* current();

    // The decoded file (waiting for it if needed), or nothing when it was not prefetched or
    // was already taken. A decoding error is raised here, as a direct read would raise it.
    std::optional<BitmapData> takeBitmap(const std::string& file);
    std::shared_ptr<Sound> takeSound(const std::string& file);

private:
    struct Job {
        std::string file;
        bool isSound;
        std::promise<BitmapData> bitmap;
        std::promise<std::shared_ptr<Sound>> sound;
    };
    static int work(void* self);

    std::vector<Job> mJobs;
    std::map<std::string, std::future<BitmapData>> mBitmaps;
    std::map<std::string, std::future<std::shared_ptr<Sound>>> mSounds;
    std::atomic<std::size_t> mNext{0};
    // SDL's own threads: SDL frees the per-thread state it makes (its error text) when they end.
    std::vector<SDL_Thread*> mWorkers;
};
