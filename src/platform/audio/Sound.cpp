/*
 * Builds sounds whose decoded clip is held as a shared future, so a clip can still be decoding
 * while its Sound already exists. Reads through clip() block until it is ready, calling the
 * optional beforeWait hook first, and add each blocking wait's count and time to process-wide
 * totals that decodeWaits() reports.
 */
#include "platform/audio/Sound.h"

#include <chrono>
#include <stdexcept>

#include "platform/io/OggCheck.h"
#include "platform/io/RegularFile.h"
#include "platform/audio/SoundBackend.h"
#include "platform/audio/SoundChannel.h"
#include "platform/audio/SoundClip.h"

namespace {
Sound::Waits sWaits;  // main thread only

// Wraps an already decoded clip in a future that is ready at once, so eager and pending sounds
// share one member and one read path.
Sound::PendingClip ready(std::shared_ptr<const SoundClip> clip) {
    std::promise<std::shared_ptr<const SoundClip>> promise;
    promise.set_value(std::move(clip));
    return promise.get_future().share();
}
}  // namespace

std::shared_ptr<Sound> Sound::fromFile(const std::string& path, bool streamed) {
    std::shared_ptr<SoundBackend> backend = SoundBackend::current();
    std::shared_ptr<const SoundClip> clip = decodeFile(path, *backend, streamed);
    return std::make_shared<Sound>(std::move(backend), std::move(clip), path);
}

std::shared_ptr<const SoundClip> Sound::decodeFile(const std::string& path, SoundBackend& backend, bool streamed) {
    std::vector<std::uint8_t> bytes = RegularFile::read(path, kMostFileBytes);
    if (path.ends_with(".ogg"))
        if (std::string problem = OggCheck::problem(bytes); !problem.empty())
            throw std::runtime_error("cannot decode sound \"" + path + "\": " + problem);
    // A streamed sound gets the bytes moved in, since the backend keeps them to decode while
    // playing; a decoded one only borrows them.
    return streamed ? backend.stream(std::move(bytes), path) : backend.decode(bytes, path);
}

std::shared_ptr<Sound> Sound::fromMemory(const std::vector<std::uint8_t>& bytes, const std::string& name) {
    std::shared_ptr<SoundBackend> backend = SoundBackend::current();
    std::shared_ptr<const SoundClip> clip = backend->decode(bytes, name);
    return std::make_shared<Sound>(std::move(backend), std::move(clip), name);
}

Sound::Sound(std::shared_ptr<SoundBackend> backend, std::shared_ptr<const SoundClip> clip, std::string name)
    : Sound(std::move(backend), ready(std::move(clip)), std::move(name)) {}

Sound::Sound(std::shared_ptr<SoundBackend> backend, PendingClip clip, std::string name,
             std::function<void()> beforeWait)
    : mBackend(std::move(backend)), mClip(std::move(clip)), mName(std::move(name)), mBeforeWait(std::move(beforeWait)) {}

std::shared_ptr<SoundChannel> Sound::play(double startTimeMs, int loops, std::optional<SoundTransform> transform) const {
    return mBackend->play(*this, startTimeMs, loops, transform.value_or(SoundTransform{}));
}

// Goes through clip(), so it blocks until decoding ends.
double Sound::length() const { return clip()->lengthMs; }

// A zero timeout polls the future without blocking.
bool Sound::decoded() const { return mClip.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }

const std::shared_ptr<const SoundClip>& Sound::clip() const {
    if (!decoded()) {
        if (mBeforeWait) mBeforeWait();
        const auto start = std::chrono::steady_clock::now();
        mClip.wait();
        // Only reads that actually blocked are counted; a clip already ready at its first read
        // costs nothing.
        ++sWaits.count;
        sWaits.ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    // If decoding threw, get() throws that same exception here, on every read.
    return mClip.get();
}

Sound::Waits Sound::decodeWaits() { return sWaits; }
