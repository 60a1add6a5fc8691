#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/audio/SoundBackend.h"
#include "platform/audio/StreamedClip.h"
#include "platform/io/VorbisStream.h"

struct Mix_Chunk;

// Plays through SDL2_mixer (44.1 kHz stereo). Ogg Vorbis sounds are decoded by VorbisDecoder
// straight into the mixer's format, on whichever thread asks, without the mixer's lock; a
// streamed one at the mixer's rate is decoded through once when it is read, for the same
// checks, then again on the audio thread as it plays, mixed in through the mixer's music hook,
// any number at once. Without an audio device it warns once on stderr and runs on SDL's
// "dummy" driver, which still ends sounds in time. Ends reported on the audio thread are
// queued under a lock and handed to the main loop.
class MixerSoundBackend : public SoundBackend {
public:
    MixerSoundBackend();
    ~MixerSoundBackend() override;

    std::shared_ptr<const SoundClip> decode(const std::vector<std::uint8_t>& bytes, const std::string& name) override;
    std::shared_ptr<const SoundClip> stream(std::vector<std::uint8_t> bytes, const std::string& name) override;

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

    // A streamed sound playing: its own decoder over the clip's bytes.
    struct Stream {
        Stream(int voice, std::shared_ptr<const StreamedClip> clip, std::size_t startFrame, int loops);
        int voice;
        std::shared_ptr<const StreamedClip> clip;  // declared before the decoder reading its bytes
        VorbisStream decoder;
        std::size_t startFrame;
        int loopsLeft;  // below zero: for ever
        float volume = 1, left = 1, right = 1;  // left and right for a stereo mixer
        bool ended = false;
    };

    // Audio thread.
    static void onChannelFinished(int channel);
    static void mixStreams(void* unused, std::uint8_t* out, int bytes);
    // Adds the frames of a stream into out; false once it has ended.
    bool mixInto(Stream& stream, std::int16_t* out, std::size_t frames);
    int startStream(std::shared_ptr<const StreamedClip> clip, double startMs, int loops, const SoundTransform& transform);
    static void setGains(Stream& stream, const SoundTransform& transform);
    // Mixer channel a voice plays on, if it still does.
    int channelOf(int voice);
    void applyTransform(int channel, const SoundTransform& transform);

    int mFrequency = 44100;
    int mChannels = 2;
    int mFrameBytes = 4;
    int mNextVoice = 1;
    std::unordered_map<int, Voice> mVoices;  // main thread only

    std::mutex mStreamMutex;  // guards the streams and their state, shared with the audio thread
    std::vector<std::unique_ptr<Stream>> mStreams;

    mutable std::mutex mMutex;   // guards the two members below, shared with the audio thread
    std::vector<int> mVoiceOnChannel;  // 0 = free
    std::vector<int> mEnded;
};
