// Sounds as the game decodes them, their page checksums mended after each mutation so that the
// damage gets past the whole-stream check to the decoder: any bytes either are refused with
// std::runtime_error or decode to samples of the size they say.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "platform/io/OggCheck.h"
#include "platform/io/VorbisDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> bytes(data, data + size);
    OggCheck::mendChecksums(bytes);
    if (!OggCheck::problem(bytes).empty()) return 0;
    // The mixer's own format, then a mono stream's, so that both the straight paths and SDL's
    // converter are reached.
    for (const int channels : {2, 1}) {
        try {
            const PcmBuffer pcm = VorbisDecoder::decode(bytes, 44100, channels);
            if (pcm.channels != channels || (pcm.frames > 0 && !pcm.samples)) std::abort();
            volatile std::int16_t last = pcm.frames ? pcm.samples[pcm.frames * channels - 1] : 0;
            (void)last;
        } catch (const std::runtime_error&) {
        }
    }
    return 0;
}
