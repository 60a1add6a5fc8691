#pragma once
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/SoundTransform.h"

class SoundBackend;
class SoundChannel;
class SoundClip;

// A decoded sound (Ogg Vorbis or WAV), ready to be played any number of times at once. Its clip
// may still be under way on another thread: whatever needs it (play, length) waits for it then,
// and a decoding error is raised there.
class Sound {
public:
    using PendingClip = std::shared_future<std::shared_ptr<const SoundClip>>;

    // Ten minutes, the longest a sound may last, at 640 kbit/s, more than Vorbis spends at its
    // highest quality: a bigger sound file is refused before it is read.
    static constexpr std::uint64_t kMostFileBytes = 10 * 60 * 80000;

    // Throws std::runtime_error naming the file when it is missing, is not a regular file, is
    // bigger than kMostFileBytes, does not decode, or (a ".ogg" file) is not a whole Ogg
    // stream. A streamed sound (a music loop) is kept as its file's bytes and decoded as it plays.
    static std::shared_ptr<Sound> fromFile(const std::string& path, bool streamed = false);
    // name identifies the sound in errors and in the recording backend.
    static std::shared_ptr<Sound> fromMemory(const std::vector<std::uint8_t>& bytes, const std::string& name);
    // What fromFile decodes, on any thread: the clip of the file, with the same checks and errors.
    static std::shared_ptr<const SoundClip> decodeFile(const std::string& path, SoundBackend& backend,
                                                       bool streamed = false);

    Sound(std::shared_ptr<SoundBackend> backend, std::shared_ptr<const SoundClip> clip, std::string name);
    // A sound whose clip another thread is decoding with backend. beforeWait runs each time
    // something is about to wait for that clip (the decoder may be holding it back).
    Sound(std::shared_ptr<SoundBackend> backend, PendingClip clip, std::string name,
          std::function<void()> beforeWait = {});

    // Plays from startTimeMs, then loops more times from startTimeMs again; the channel tells
    // when it ends and can stop it or change its volume. Never null.
    std::shared_ptr<SoundChannel> play(double startTimeMs = 0, int loops = 0,
                                       std::optional<SoundTransform> transform = {}) const;

    // Milliseconds.
    double length() const;
    const std::string& name() const { return mName; }
    // Waits for the decoding if it is still under way.
    const std::shared_ptr<const SoundClip>& clip() const;
    // Whether the decoding is over (well or not): clip() would not wait.
    bool decoded() const;

    // How many times, and for how long in all, the program waited for a sound still decoding.
    struct Waits {
        int count = 0;
        double ms = 0;
    };
    static Waits decodeWaits();

private:
    std::shared_ptr<SoundBackend> mBackend;  // the one that decodes the clip
    PendingClip mClip;
    std::string mName;
    std::function<void()> mBeforeWait;
};
