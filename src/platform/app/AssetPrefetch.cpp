#include "platform/app/AssetPrefetch.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/app/Assets.h"
#include "platform/audio/SoundBackend.h"

namespace {
AssetPrefetch* sCurrent = nullptr;

std::string normal(const std::string& file) { return std::filesystem::path(file).lexically_normal().string(); }
}  // namespace

AssetPrefetch::AssetPrefetch(const std::string& rootPath, const Files& files) : mRootPath(rootPath) {
    namespace fs = std::filesystem;
    auto among = [&rootPath](const std::vector<std::string>& list, const fs::path& path) {
        return std::find_if(list.begin(), list.end(), [&](const std::string& file) {
                   return (fs::path(rootPath) / file).lexically_normal() == path.lexically_normal();
               }) - list.begin();
    };
    struct Found {
        bool isSound;
        std::ptrdiff_t rank;  // among the sounds asked first; their count for the others
        std::uintmax_t size;
        fs::path path;
    };
    std::vector<Found> found;
    for (const std::string& file : files.paths) {
        const fs::path path = fs::path(rootPath) / file;
        if (path.extension() != ".png" && path.extension() != ".ogg") continue;
        std::error_code error;
        if (!fs::is_regular_file(path, error)) continue;
        const std::uintmax_t size = fs::file_size(path, error);
        if (!error) found.push_back({path.extension() == ".ogg", among(files.soundsFirst, path), size, path});
    }
    // The pictures first, the biggest first: the first frame waits for them. Then the sounds
    // asked first, in their order; then the others, the shortest first: the clicks and steps a
    // player can ask for at once are ready at once, and the long ambiances, needed only once a
    // chapter begins, come last.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        if (a.isSound != b.isSound) return b.isSound;
        if (!a.isSound) return a.size > b.size;
        return a.rank != b.rank ? a.rank < b.rank : a.size < b.size;
    });

    const auto firstCount = static_cast<std::ptrdiff_t>(files.soundsFirst.size());
    mJobs.resize(found.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
        Job& job = mJobs[i];
        job.file = found[i].path.lexically_normal().string();
        job.isSound = found[i].isSound;
        job.first = job.isSound && found[i].rank < firstCount;
        job.streamed = job.isSound && among(files.streamed, found[i].path) < static_cast<std::ptrdiff_t>(files.streamed.size());
        if (job.isSound) mSounds.emplace(job.file, job.sound.get_future().share());
        else mBitmaps.emplace(job.file, job.bitmap.get_future());
    }

    // The sound backend opens the audio device: make it here, on the calling thread.
    if (!mSounds.empty()) mBackend = SoundBackend::current();
    const std::size_t workers = std::min<std::size_t>(found.size(), std::max(1u, std::thread::hardware_concurrency()));
    for (std::size_t i = 0; i < workers; ++i)
        if (SDL_Thread* worker = SDL_CreateThread(&AssetPrefetch::work, "prefetch", this)) mWorkers.push_back(worker);
    // Without a worker, every read decodes the file itself.
    if (mWorkers.empty()) {
        mBitmaps.clear();
        mSounds.clear();
    }
    if (mBitmaps.empty()) startSounds();
    sCurrent = this;
}

AssetPrefetch::~AssetPrefetch() {
    if (sCurrent == this) sCurrent = nullptr;
    // No more jobs are started; the ones running are waited for. A sound whose decoding never
    // started fails with a broken promise if anything still asks for it.
    mNext = mJobs.size();
    {
        std::lock_guard<std::mutex> lock(mGateMutex);
        mStopping = true;
    }
    mGate.notify_all();
    for (SDL_Thread* worker : mWorkers) SDL_WaitThread(worker, nullptr);
}

AssetPrefetch* AssetPrefetch::current() { return sCurrent; }

int AssetPrefetch::work(void* self) {
    auto& prefetch = *static_cast<AssetPrefetch*>(self);
    for (std::size_t i = prefetch.mNext++; i < prefetch.mJobs.size(); i = prefetch.mNext++) {
        Job& job = prefetch.mJobs[i];
        if (job.isSound && !job.first && !prefetch.soundsMayStart()) break;
        try {
            if (job.isSound) {
                job.sound.set_value(Sound::decodeFile(job.file, *prefetch.mBackend, job.streamed));
            } else {
                job.bitmap.set_value(Assets::decodeImage(job.file, true));
            }
        } catch (...) {
            if (job.isSound) job.sound.set_exception(std::current_exception());
            else job.bitmap.set_exception(std::current_exception());
        }
    }
    return 0;
}

bool AssetPrefetch::soundsMayStart() {
    std::unique_lock<std::mutex> lock(mGateMutex);
    mGate.wait(lock, [this] { return mSoundsStarted || mStopping; });
    return !mStopping;
}

void AssetPrefetch::startSounds() {
    if (mSoundsReleased) return;
    mSoundsReleased = true;
    {
        std::lock_guard<std::mutex> lock(mGateMutex);
        mSoundsStarted = true;
    }
    mGate.notify_all();
}

void AssetPrefetch::turnEnded() {
    if (mBitmaps.empty()) startSounds();
}

std::optional<BitmapData> AssetPrefetch::takeBitmap(const std::string& file) {
    auto found = mBitmaps.find(normal(file));
    if (found == mBitmaps.end()) return std::nullopt;
    std::future<BitmapData> result = std::move(found->second);
    mBitmaps.erase(found);
    return result.get();
}

std::shared_ptr<Sound> AssetPrefetch::takeSound(const std::string& file) {
    auto found = mSounds.find(normal(file));
    if (found == mSounds.end()) return nullptr;
    Sound::PendingClip clip = std::move(found->second);
    mSounds.erase(found);
    mHandedOut.push_back(clip);
    // The sounds may still be held back for the pictures: whoever waits for one lets them go.
    // The prefetch may be gone by then, so it is looked up, not captured.
    return std::make_shared<Sound>(mBackend, std::move(clip), file, [] {
        if (AssetPrefetch* prefetch = AssetPrefetch::current()) prefetch->startSounds();
    });
}

void AssetPrefetch::raiseSoundErrors() {
    while (!mHandedOut.empty()) {
        const Sound::PendingClip& first = mHandedOut.front();
        if (first.wait_for(std::chrono::seconds(0)) != std::future_status::ready) break;
        first.get();  // raises the decoding error
        mHandedOut.erase(mHandedOut.begin());
    }
}
