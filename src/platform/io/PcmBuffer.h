#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

// Decoded sound: signed 16-bit samples in the machine's byte order, channels interleaved, in a
// mapping of its own of exactly the sound's size (to the page), given back whole when it goes.
// The samples stay out of the heap without the allocator's process-wide threshold being
// changed for them, which would make every big allocation of the game a mapping of its own.
//
// The buffers alive at once hold kMostBytes at most: each sound is short enough alone, but
// many long ones together would take the machine's memory.
struct PcmBuffer {
    // Twenty-five minutes of the mixer's 44.1 kHz stereo; the game's sounds hold a few megabytes.
    static constexpr std::size_t kMostBytes = std::size_t(256) << 20;

    struct Unmap {
        std::size_t bytes;
        void operator()(std::int16_t* samples) const;
    };

    // Room for frames of channels; its samples are not set. Throws std::runtime_error when the
    // buffers alive would then hold more than kMostBytes.
    PcmBuffer(std::size_t frames, int channels);
    PcmBuffer() = default;

    // What the buffers alive hold together.
    static std::size_t heldBytes();

    std::unique_ptr<std::int16_t[], Unmap> samples;
    std::size_t frames = 0;
    int channels = 0;

    std::size_t bytes() const { return frames * static_cast<std::size_t>(channels) * sizeof(std::int16_t); }
};
