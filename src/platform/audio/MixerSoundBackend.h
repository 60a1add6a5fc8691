#pragma once
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/audio/SoundBackend.h"

struct Mix_Chunk;

// Plays through SDL2_mixer (44.1 kHz stereo). Ogg Vorbis sounds are decoded by VorbisDecoder
// straight into the mixer's format, on whichever thread asks, without the mixer's lock. Without an audio device it warns once on stderr
// and runs on SDL's "dummy" driver, which still ends sounds in time. SDL2_mixer reports ended
// channels on its audio thread: they are queued under a lock and handed to the main loop.
class MixerSoundBackend : public SoundBackend {
public:
    MixerSoundBackend();
    ~MixerSoundBackend() override;

    std::shared_ptr<const SoundClip> decode(const std::vector<std::uint8_t>& bytes, const std::string& name) override;

    int channelCount() const;

protected:
    int startVoice(const Sound& sound, double startMs, int loops, const SoundTransform& transform) override;
    void stopVoice(int voice) override;
    void setVoiceTransform(int voice, const SoundTransform& transform) override;
    std::vector<int> takeEndedVoices() override;

private:
    struct Voice {
        int channel;
        std::shared_ptr<const SoundClip> clip;  // keeps the samples alive while they play
        Mix_Chunk* offsetChunk;                 // a view from the start time on, or null
    };

    static void onChannelFinished(int channel);  // audio thread
    // Mixer channel a voice plays on, if it still does.
    int channelOf(int voice);
    void applyTransform(int channel, const SoundTransform& transform);

    int mFrequency = 44100;
    int mChannels = 2;
    int mFrameBytes = 4;
    int mNextVoice = 1;
    std::unordered_map<int, Voice> mVoices;  // main thread only

    mutable std::mutex mMutex;   // guards the two members below, shared with the audio thread
    std::vector<int> mVoiceOnChannel;  // 0 = free
    std::vector<int> mEnded;
};
