#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/audio/SoundClip.h"

// A sound kept as its Ogg Vorbis bytes and decoded as it plays: a long music loop then holds
// its file's size rather than ten times that in samples.
class StreamedClip : public SoundClip {
public:
    // The stream's headers, already read: its channels, rate and frames.
    StreamedClip(std::vector<std::uint8_t> bytes, int channels, long rate, std::size_t frames);

    const std::vector<std::uint8_t>& bytes() const { return mBytes; }
    int channels() const { return mChannels; }
    long rate() const { return mRate; }
    std::size_t frames() const { return mFrames; }

private:
    std::vector<std::uint8_t> mBytes;
    int mChannels;
    long mRate;
    std::size_t mFrames;
};
