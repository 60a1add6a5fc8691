#pragma once
#include <string>
#include <vector>

#include "platform/audio/SoundBackend.h"

// A backend for tests: makes no noise and records every play. Sounds end only when the test
// says so (finish); the "soundComplete" then comes from the loop's next turn, as in the game.
class RecordingSoundBackend : public SoundBackend {
public:
    struct Play {
        std::string name;                       // the sound's name (its file path when loaded from a file)
        const Sound* sound;                     // valid while the test holds the sound
        double startMs;
        int loops;
        std::vector<SoundTransform> transforms;  // the one it started with, then every change
        bool stopped = false;
        bool finished = false;                   // ended by itself (finish)
    };

    // Reads the length from the Ogg Vorbis or WAV headers; anything else does not decode.
    std::shared_ptr<const SoundClip> decode(const std::vector<std::uint8_t>& bytes, const std::string& name) override;

    const std::vector<Play>& plays() const { return mPlays; }
    // Plays neither stopped nor finished.
    std::size_t playingCount() const;
    // Ends a play as if it had reached its end; nothing happens to a stopped or finished one.
    void finish(std::size_t index);
    void finishAll();

protected:
    int startVoice(const Sound& sound, double startMs, int loops, const SoundTransform& transform) override;
    void stopVoice(int voice) override;
    void setVoiceTransform(int voice, const SoundTransform& transform) override;
    std::vector<int> takeEndedVoices() override;

private:
    std::vector<Play> mPlays;  // voice = index
    std::vector<int> mEnded;
};
