#include "platform/io/VorbisDecoder.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <string>

namespace {

constexpr int kBigEndian = std::endian::native == std::endian::big ? 1 : 0;
constexpr int kSampleBytes = 2;
// No sound of the game comes near these: a stream that claims more is refused.
constexpr long kLongestSeconds = 10 * 60;
constexpr long kMostSamples = kLongestSeconds * 48000 * 2;
constexpr long kLowestRate = 8000, kHighestRate = 192000;
// Far more samples than a byte of Vorbis carries in any file of the game.
constexpr std::size_t kFramesPerByte = 32;

// libvorbisfile reads the bytes through these.
struct Source {
    const std::vector<std::uint8_t>& bytes;
    std::size_t at = 0;
};

std::size_t readSource(void* out, std::size_t size, std::size_t count, void* data) {
    auto& source = *static_cast<Source*>(data);
    if (size == 0) return 0;
    const std::size_t items = std::min(count, (source.bytes.size() - source.at) / size);
    std::memcpy(out, source.bytes.data() + source.at, items * size);
    source.at += items * size;
    return items;
}

int seekSource(void* data, ogg_int64_t offset, int whence) {
    auto& source = *static_cast<Source*>(data);
    const auto size = static_cast<ogg_int64_t>(source.bytes.size());
    const ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(source.at) : size;
    if (base + offset < 0 || base + offset > size) return -1;
    source.at = static_cast<std::size_t>(base + offset);
    return 0;
}

long tellSource(void* data) { return static_cast<long>(static_cast<Source*>(data)->at); }

std::string problem(long code) {
    switch (code) {
        case OV_ENOTVORBIS: return "not an Ogg Vorbis stream";
        case OV_EBADHEADER: return "its Vorbis headers are damaged";
        case OV_EVERSION: return "a Vorbis version this decoder does not know";
        case OV_HOLE: return "pages are missing in the stream";
        case OV_EBADLINK: return "damaged in the stream";
        default: return "it does not decode (libvorbisfile error " + std::to_string(code) + ")";
    }
}

class Stream {
public:
    explicit Stream(const std::vector<std::uint8_t>& bytes) : mSource{bytes} {
        const ov_callbacks callbacks{&readSource, &seekSource, nullptr, &tellSource};
        // On failure libvorbisfile has already cleared the state.
        if (const int result = ov_open_callbacks(&mSource, &mFile, nullptr, 0, callbacks); result < 0)
            throw std::runtime_error(problem(result));
        const vorbis_info* info = ov_info(&mFile, -1);
        mChannels = info->channels;
        mRate = info->rate;
        const ogg_int64_t frames = ov_pcm_total(&mFile, -1);
        if (frames < 0) {
            ov_clear(&mFile);
            throw std::runtime_error("its length cannot be read from the stream");
        }
        if (mRate < kLowestRate || mRate > kHighestRate) {
            ov_clear(&mFile);
            throw std::runtime_error("a rate of " + std::to_string(mRate) + " Hz, outside " + std::to_string(kLowestRate) +
                                     " to " + std::to_string(kHighestRate));
        }
        // The length comes from the last page alone, which anyone can write.
        if (frames / mRate > kLongestSeconds || frames > kMostSamples / std::max(1, mChannels)) {
            ov_clear(&mFile);
            throw std::runtime_error("its last page claims " + std::to_string(frames) + " samples a channel at " +
                                     std::to_string(mRate) + " Hz, more than a sound may hold (ten minutes of stereo)");
        }
        mFrames = static_cast<std::size_t>(frames);
        mBytes = bytes.size();
    }
    ~Stream() { ov_clear(&mFile); }
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    int channels() const { return mChannels; }
    long rate() const { return mRate; }
    // As the headers tell.
    std::size_t frames() const { return mFrames; }
    // Room for the first samples: the frames the headers tell, unless that is more than the
    // stream's bytes can hold at any likely rate; the rest is made as the samples come.
    std::size_t firstRoom() const { return std::min(mFrames, mBytes * kFramesPerByte + kFramesPerByte * 4096); }

    // Whole frames of samples into out (room bytes at most); 0 at the end of the stream.
    std::size_t read(std::int16_t* out, std::size_t room) {
        int section = 0;
        const int asked = static_cast<int>(std::min<std::size_t>(room, INT_MAX));
        const long got = ov_read(&mFile, reinterpret_cast<char*>(out), asked, kBigEndian, kSampleBytes, 1, &section);
        if (got < 0) throw std::runtime_error(problem(got));
        if (ov_info(&mFile, section)->channels != mChannels)
            throw std::runtime_error("its channels change within the stream");
        return static_cast<std::size_t>(got) / (kSampleBytes * static_cast<std::size_t>(mChannels));
    }

private:
    Source mSource;
    OggVorbis_File mFile{};
    int mChannels = 0;
    long mRate = 0;
    std::size_t mFrames = 0;
    std::size_t mBytes = 0;
};

// The decoder writes exactly the frames its headers announce.
void requireEnd(Stream& stream) {
    std::int16_t extra[256];
    if (stream.read(extra, sizeof extra) != 0) throw std::runtime_error("it holds more samples than its headers say");
}

// Doubles the room of pcm, never beyond the frames the headers tell; its first `used` frames stay.
void grow(PcmBuffer& pcm, std::size_t used, std::size_t told) {
    PcmBuffer bigger(std::min(told, std::max<std::size_t>(pcm.frames * 2, 1)), pcm.channels);
    std::memcpy(bigger.samples.get(), pcm.samples.get(), used * static_cast<std::size_t>(pcm.channels) * kSampleBytes);
    pcm = std::move(bigger);
}

// The whole stream at its own rate, its channels as they are or, monoAsStereo, a mono stream
// doubled into stereo.
PcmBuffer decodeAtItsRate(Stream& stream, bool monoAsStereo) {
    PcmBuffer pcm(stream.firstRoom(), monoAsStereo ? 2 : stream.channels());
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
    requireEnd(stream);
    pcm.frames = frame;  // a stream that ends early plays what it holds
    return pcm;
}

// SDL 2.26 sets its converters up lazily and not safely across threads: one conversion at a time.
std::mutex gConverterMutex;

PcmBuffer convert(Stream& stream, int frequency, int channels) {
    PcmBuffer source = decodeAtItsRate(stream, false);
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
    Stream stream(bytes);
    if (stream.rate() == frequency && stream.channels() == channels) return decodeAtItsRate(stream, false);
    if (stream.rate() == frequency && stream.channels() == 1 && channels == 2) return decodeAtItsRate(stream, true);
    return convert(stream, frequency, channels);
}
