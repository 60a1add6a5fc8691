#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/SoundTransform.h"

class Sound;
class SoundChannel;
class SoundClip;

// Where sounds are decoded and played: the real mixer, or a recorder in tests. The base keeps
// the channels that are playing and hands their ends to the main loop.
class SoundBackend : public std::enable_shared_from_this<SoundBackend> {
public:
    virtual ~SoundBackend();

    // The backend new sounds go to: the SDL mixer unless another was set.
    static std::shared_ptr<SoundBackend> current();
    static void setCurrent(std::shared_ptr<SoundBackend> backend);

    // Throws std::runtime_error naming the sound when the bytes do not decode.
    virtual std::shared_ptr<const SoundClip> decode(const std::vector<std::uint8_t>& bytes, const std::string& name) = 0;
    // A clip to be decoded as it plays, for a long sound such as a music loop; a backend that
    // cannot play it so decodes it whole. Same errors as decode.
    virtual std::shared_ptr<const SoundClip> stream(std::vector<std::uint8_t> bytes, const std::string& name);

    std::shared_ptr<SoundChannel> play(const Sound& sound, double startMs, int loops, const SoundTransform& transform);

    // Main thread, from the loop: dispatches "soundComplete" on every channel of the current
    // backend (if one was made) whose sound has ended by itself since the last call.
    static void deliverCompletions();

protected:
    // A voice id (>= 0), or -1 when the sound cannot be played.
    virtual int startVoice(const Sound& sound, double startMs, int loops, const SoundTransform& transform) = 0;
    virtual void stopVoice(int voice) = 0;
    virtual void setVoiceTransform(int voice, const SoundTransform& transform) = 0;
    // Voices that have ended since the last call, stopped ones included. Main thread.
    virtual std::vector<int> takeEndedVoices() = 0;

private:
    friend class SoundChannel;
    void deliver();
    void stop(int voice);
    void setTransform(int voice, const SoundTransform& transform);

    std::unordered_map<int, std::shared_ptr<SoundChannel>> mPlaying;
};
