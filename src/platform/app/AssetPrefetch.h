#pragma once
#include <atomic>
#include <condition_variable>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/io/BitmapData.h"
#include "platform/audio/Sound.h"

class SoundBackend;
struct SDL_Thread;

// Decodes the pictures and sounds of an asset folder on worker threads while the start-up goes
// on (opening the window, the GPU context, the root), so that the synchronous reads of the
// asset registration find them ready or under way. Results are handed over on the main
// thread, once each: a picture when it is decoded, a sound at once, its decoding perhaps still
// going on (whoever needs it then waits for it).
//
// The pictures go first: the first frame waits for them and for the main thread, not for the
// sounds, and sounds decoded meanwhile would take cores and memory from both. Only the few
// sounds a tap on the first frame plays go along. The others start once every picture has
// been taken and the turn that took them has ended (its frame drawn, the pictures uploaded),
// or as soon as something waits for one of them.
class AssetPrefetch {
public:
    // What to decode ahead, by paths under the root.
    struct Files {
        // .png and .ogg files; other kinds, and what is no regular file, are left to the direct reads.
        std::vector<std::string> paths;
        // Sounds the first taps play, in the order they decode: right after the pictures,
        // without waiting for the first frame.
        std::vector<std::string> soundsFirst;
        // Sounds kept as their bytes and decoded as they play (music loops): only read and
        // checked ahead.
        std::vector<std::string> streamed;
    };

    // Starts decoding the files: the pictures first, the biggest first, then the sounds asked
    // first, then the other sounds, the shortest first. Nothing else under rootPath is looked
    // at. Makes the current sound backend (the audio device opens here, on the calling thread)
    // when there are sounds.
    AssetPrefetch(const std::string& rootPath, const Files& files);
    // Starts nothing more; waits for the decodings under way.
    ~AssetPrefetch();
    AssetPrefetch(const AssetPrefetch&) = delete;
    AssetPrefetch& operator=(const AssetPrefetch&) = delete;

    // The prefetch alive now, or null.
    static AssetPrefetch* current();
    const std::string& rootPath() const { return mRootPath; }

    // The decoded picture, premultiplied (waiting for it if needed), or nothing when it was not
    // prefetched or was already taken. A decoding error is raised here, as a direct read would.
    std::optional<BitmapData> takeBitmap(const std::string& file);
    // The sound, or null when it was not prefetched or was already taken.
    std::shared_ptr<Sound> takeSound(const std::string& file);
    // Main thread, every turn of the loop: raises the decoding error of a sound handed out by
    // takeSound as soon as it is known, the first one taken first.
    void raiseSoundErrors();
    // Main thread, at the end of every turn of the loop: starts the sounds once no picture is
    // left to take.
    void turnEnded();
    // Lets the sounds decode now. Main thread.
    void startSounds();

private:
    struct Job {
        std::string file;
        bool isSound;
        bool streamed;
        bool first;  // a sound that does not wait for the pictures
        std::promise<BitmapData> bitmap;
        std::promise<std::shared_ptr<const SoundClip>> sound;
    };
    static int work(void* self);
    // Worker: waits until the sounds may start; false when the prefetch is going away instead.
    bool soundsMayStart();

    std::string mRootPath;
    std::shared_ptr<SoundBackend> mBackend;
    std::vector<Job> mJobs;
    std::map<std::string, std::future<BitmapData>> mBitmaps;
    std::map<std::string, Sound::PendingClip> mSounds;
    std::vector<Sound::PendingClip> mHandedOut;  // sounds taken whose decoding was not yet seen to succeed
    std::atomic<std::size_t> mNext{0};
    std::mutex mGateMutex;
    std::condition_variable mGate;
    bool mSoundsStarted = false;  // guarded by mGateMutex
    bool mStopping = false;       // guarded by mGateMutex
    bool mSoundsReleased = false; // main thread
    // SDL's own threads: SDL frees the per-thread state it makes (its error text) when they end.
    std::vector<SDL_Thread*> mWorkers;
};
