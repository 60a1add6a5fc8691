#include "app/AssetPrefetch.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <thread>

#include "app/Assets.h"
#include "app/Sound.h"
#include "app/SoundBackend.h"

namespace {
AssetPrefetch* sCurrent = nullptr;
}

AssetPrefetch::AssetPrefetch(const std::string& rootPath) {
    namespace fs = std::filesystem;
    std::vector<std::pair<std::uintmax_t, fs::path>> files;
    std::error_code error;
    for (fs::recursive_directory_iterator it(fs::path(rootPath) / "assets", error), end; !error && it != end;
         it.increment(error)) {
        const fs::path& path = it->path();
        if (it->is_regular_file() && (path.extension() == ".png" || path.extension() == ".ogg"))
            files.emplace_back(it->file_size(), path);
    }
    // Biggest first, so that the long ambiances do not finish last on their own.
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.first > b.first; });

    mJobs.resize(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        Job& job = mJobs[i];
        job.file = files[i].second.lexically_normal().string();
        job.isSound = files[i].second.extension() == ".ogg";
        if (job.isSound) mSounds.emplace(job.file, job.sound.get_future());
        else mBitmaps.emplace(job.file, job.bitmap.get_future());
    }

    // The sound backend opens the audio device: make it here, on the main thread.
    if (!mSounds.empty()) SoundBackend::current();
    const std::size_t workers = std::min<std::size_t>(files.size(), std::max(1u, std::thread::hardware_concurrency()));
    for (std::size_t i = 0; i < workers; ++i)
        if (SDL_Thread* worker = SDL_CreateThread(&AssetPrefetch::work, "prefetch", this)) mWorkers.push_back(worker);
    // Without a worker, every read decodes the file itself.
    if (mWorkers.empty()) {
        mBitmaps.clear();
        mSounds.clear();
    }
    sCurrent = this;
}

AssetPrefetch::~AssetPrefetch() {
    if (sCurrent == this) sCurrent = nullptr;
    // No more jobs are started; the ones running are waited for.
    mNext = mJobs.size();
    for (SDL_Thread* worker : mWorkers) SDL_WaitThread(worker, nullptr);
}

AssetPrefetch* AssetPrefetch::current() { return sCurrent; }

int AssetPrefetch::work(void* self) {
    auto& prefetch = *static_cast<AssetPrefetch*>(self);
    for (std::size_t i = prefetch.mNext++; i < prefetch.mJobs.size(); i = prefetch.mNext++) {
        Job& job = prefetch.mJobs[i];
        try {
            if (job.isSound) job.sound.set_value(Sound::fromFile(job.file));
            else job.bitmap.set_value(Assets::decodeImage(job.file));
        } catch (...) {
            if (job.isSound) job.sound.set_exception(std::current_exception());
            else job.bitmap.set_exception(std::current_exception());
        }
    }
    return 0;
}

std::optional<BitmapData> AssetPrefetch::takeBitmap(const std::string& file) {
    auto found = mBitmaps.find(std::filesystem::path(file).lexically_normal().string());
    if (found == mBitmaps.end()) return std::nullopt;
    std::future<BitmapData> result = std::move(found->second);
    mBitmaps.erase(found);
    return result.get();
}

std::shared_ptr<Sound> AssetPrefetch::takeSound(const std::string& file) {
    auto found = mSounds.find(std::filesystem::path(file).lexically_normal().string());
    if (found == mSounds.end()) return nullptr;
    std::future<std::shared_ptr<Sound>> result = std::move(found->second);
    mSounds.erase(found);
    return result.get();
}
