#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

// Decoded sound: signed 16-bit samples in the machine's byte order, channels interleaved,
// in one allocation of exactly the sound's size.
struct PcmBuffer {
    std::unique_ptr<std::int16_t[]> samples;
    std::size_t frames = 0;
    int channels = 0;

    std::size_t bytes() const { return frames * static_cast<std::size_t>(channels) * sizeof(std::int16_t); }
};
