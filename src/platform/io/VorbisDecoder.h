#pragma once
#include <cstdint>
#include <vector>

#include "platform/io/PcmBuffer.h"

// Decodes a whole Ogg Vorbis stream held in memory with libvorbisfile, on any thread: each
// call has its own decoder state, and nothing is shared with the audio device.
class VorbisDecoder {
public:
    // The stream as `channels` interleaved channels at `frequency` Hz. A mono or stereo stream
    // at that rate decodes straight into the result (mono doubled into stereo); any other goes
    // through SDL's converter. Throws std::runtime_error saying what is wrong with the stream.
    static PcmBuffer decode(const std::vector<std::uint8_t>& bytes, int frequency, int channels);
};
