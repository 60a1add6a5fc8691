#include "platform/io/VorbisDecoder.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <string>

#include "platform/io/VorbisStream.h"

namespace {

constexpr int kSampleBytes = 2;
// Far more samples than a byte of Vorbis carries in any file of the game.
constexpr std::size_t kFramesPerByte = 32;

// Room for the first samples: the frames the headers tell, unless that is more than the
// stream's bytes can hold at any likely rate; the rest is made as the samples come.
std::size_t firstRoom(const VorbisStream& stream, std::size_t bytes) {
    return std::min(stream.frames(), bytes * kFramesPerByte + kFramesPerByte * 4096);
}

// Doubles the room of pcm, never beyond the frames the headers tell; its first `used` frames stay.
void grow(PcmBuffer& pcm, std::size_t used, std::size_t told) {
    PcmBuffer bigger(std::min(told, std::max<std::size_t>(pcm.frames * 2, 1)), pcm.channels);
    std::memcpy(bigger.samples.get(), pcm.samples.get(), used * static_cast<std::size_t>(pcm.channels) * kSampleBytes);
    pcm = std::move(bigger);
}

// The whole stream at its own rate, its channels as they are or, monoAsStereo, a mono stream
// doubled into stereo.
PcmBuffer decodeAtItsRate(VorbisStream& stream, std::size_t firstFrames, bool monoAsStereo) {
    PcmBuffer pcm(firstFrames, monoAsStereo ? 2 : stream.channels());
    const auto channels = static_cast<std::size_t>(pcm.channels);
    std::int16_t mono[2048];
    std::size_t frame = 0;
    for (;;) {
        if (frame == pcm.frames) {
            if (frame == stream.frames()) break;
            grow(pcm, frame, stream.frames());
        }
        std::int16_t* out = pcm.samples.get() + frame * channels;
        const std::size_t room = (pcm.frames - frame) * kSampleBytes;
        const std::size_t got = monoAsStereo ? stream.read(mono, std::min(sizeof mono, room)) : stream.read(out, room * channels);
        if (got == 0) break;
        if (monoAsStereo)
            for (std::size_t i = 0; i < got; ++i) out[2 * i] = out[2 * i + 1] = mono[i];
        frame += got;
    }
    stream.readToEnd();  // nothing more than the frames its headers tell
    pcm.frames = frame;  // a stream that ends early plays what it holds
    return pcm;
}

// SDL 2.26 sets its converters up lazily and not safely across threads: one conversion at a time.
std::mutex gConverterMutex;

PcmBuffer convert(VorbisStream& stream, std::size_t firstFrames, int frequency, int channels) {
    PcmBuffer source = decodeAtItsRate(stream, firstFrames, false);
    std::lock_guard<std::mutex> lock(gConverterMutex);
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(source.channels), static_cast<int>(stream.rate()),
                          AUDIO_S16SYS, static_cast<Uint8>(channels), frequency) < 0)
        throw std::runtime_error("cannot convert its " + std::to_string(source.channels) + " channels at " +
                                 std::to_string(stream.rate()) + " Hz: " + SDL_GetError());
    // SDL converts in place in a buffer len_mult times the input.
    cvt.len = static_cast<int>(source.bytes());
    std::vector<Uint8> work(source.bytes() * static_cast<std::size_t>(cvt.len_mult));
    std::memcpy(work.data(), source.samples.get(), source.bytes());
    source = PcmBuffer{};
    cvt.buf = work.data();
    if (SDL_ConvertAudio(&cvt) < 0) throw std::runtime_error(std::string("cannot convert it: ") + SDL_GetError());
    PcmBuffer pcm(static_cast<std::size_t>(cvt.len_cvt) / (kSampleBytes * static_cast<std::size_t>(channels)), channels);
    std::memcpy(pcm.samples.get(), work.data(), pcm.bytes());
    return pcm;
}

}  // namespace

PcmBuffer VorbisDecoder::decode(const std::vector<std::uint8_t>& bytes, int frequency, int channels) {
    VorbisStream stream(bytes);
    const std::size_t room = firstRoom(stream, bytes.size());
    if (stream.rate() == frequency && stream.channels() == channels) return decodeAtItsRate(stream, room, false);
    if (stream.rate() == frequency && stream.channels() == 1 && channels == 2) return decodeAtItsRate(stream, room, true);
    return convert(stream, room, frequency, channels);
}
