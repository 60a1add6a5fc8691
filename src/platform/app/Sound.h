#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/SoundTransform.h"

class SoundBackend;
class SoundChannel;
class SoundClip;

// A decoded sound (Ogg Vorbis or WAV), ready to be played any number of times at once.
class Sound {
public:
    // Throws std::runtime_error naming the file when it is missing, is not a regular file, does
    // not decode, or (a ".ogg" file) is not a whole Ogg stream.
    static std::shared_ptr<Sound> fromFile(const std::string& path);
    // name identifies the sound in errors and in the recording backend.
    static std::shared_ptr<Sound> fromMemory(const std::vector<std::uint8_t>& bytes, const std::string& name);

    Sound(std::shared_ptr<SoundBackend> backend, std::shared_ptr<const SoundClip> clip, std::string name);

    // Plays from startTimeMs, then loops more times from startTimeMs again; the channel tells
    // when it ends and can stop it or change its volume. Never null.
    std::shared_ptr<SoundChannel> play(double startTimeMs = 0, int loops = 0,
                                       std::optional<SoundTransform> transform = {}) const;

    // Milliseconds.
    double length() const;
    const std::string& name() const { return mName; }
    const std::shared_ptr<const SoundClip>& clip() const { return mClip; }

private:
    std::shared_ptr<SoundBackend> mBackend;  // the one that decoded the clip
    std::shared_ptr<const SoundClip> mClip;
    std::string mName;
};
