/*
 * Opens an Ogg Vorbis stream held in memory with libvorbisfile: the nested Decoder keeps a
 * reference to the bytes and a read position and gives libvorbisfile read, seek and tell callbacks
 * over them. The constructor checks that every link has the first one's channels and rate and
 * refuses rates and lengths outside fixed limits. read decodes 16-bit samples in the machine's
 * byte order and counts frames against the length the headers tell, so a stream longer than it
 * claims fails; readToEnd drains it and seek sets the count. The bytes must outlive the stream,
 * since Decoder only refers to them.
 */
#include "platform/io/VorbisStream.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

// Passed to ov_read as its byte-order flag, so samples come out in the machine's own order.
constexpr int kBigEndian = std::endian::native == std::endian::big ? 1 : 0;
constexpr int kSampleBytes = 2;
// No sound of the game comes near these: a stream that claims more is refused.
constexpr long kLongestSeconds = 10 * 60;
// 600 s at 48 kHz in stereo: 57,600,000 samples.
constexpr long kMostSamples = kLongestSeconds * 48000 * 2;
constexpr long kLowestRate = 8000, kHighestRate = 192000;

// libvorbisfile's negative codes in words; an unknown one keeps its number.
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

}  // namespace

struct VorbisStream::Decoder {
    // libvorbisfile reads the bytes through these.
    static std::size_t read(void* out, std::size_t size, std::size_t count, void* data) {
        auto& self = *static_cast<Decoder*>(data);
        if (size == 0) return 0;
        // Whole items only, as many as are left; at the end 0, which libvorbisfile takes for end
        // of file. Example: size 1, count 4096, 100 bytes left gives 100.
        const std::size_t items = std::min(count, (self.bytes.size() - self.at) / size);
        std::memcpy(out, self.bytes.data() + self.at, items * size);
        self.at += items * size;
        return items;
    }
    static int seek(void* data, ogg_int64_t offset, int whence) {
        auto& self = *static_cast<Decoder*>(data);
        const auto size = static_cast<ogg_int64_t>(self.bytes.size());
        // Any whence other than SEEK_SET and SEEK_CUR counts from the end.
        const ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(self.at) : size;
        // Beyond either end fails with -1; exactly at the end is allowed.
        if (base + offset < 0 || base + offset > size) return -1;
        self.at = static_cast<std::size_t>(base + offset);
        return 0;
    }
    static long tell(void* data) { return static_cast<long>(static_cast<Decoder*>(data)->at); }

    explicit Decoder(const std::vector<std::uint8_t>& bytes) : bytes(bytes) {}
    ~Decoder() {
        // A constructor that throws after the open still clears: mDecoder is already built, so its
        // destructor runs.
        if (open) ov_clear(&file);
    }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    const std::vector<std::uint8_t>& bytes;
    std::size_t at = 0;
    OggVorbis_File file{};
    bool open = false;
};

VorbisStream::VorbisStream(const std::vector<std::uint8_t>& bytes) : mDecoder(std::make_unique<Decoder>(bytes)) {
    // No close callback: the bytes belong to the caller.
    const ov_callbacks callbacks{&Decoder::read, &Decoder::seek, nullptr, &Decoder::tell};
    // On failure libvorbisfile has already cleared the state.
    if (const int result = ov_open_callbacks(mDecoder.get(), &mDecoder->file, nullptr, 0, callbacks); result < 0)
        throw std::runtime_error(problem(result));
    mDecoder->open = true;
    const vorbis_info* info = ov_info(&mDecoder->file, 0);
    mChannels = info->channels;
    mRate = info->rate;
    // Every sample read is taken for one of the first link's channels at its rate.
    for (int link = 1; link < ov_streams(&mDecoder->file); ++link) {
        const vorbis_info* other = ov_info(&mDecoder->file, link);
        if (other->channels != mChannels || other->rate != mRate)
            throw std::runtime_error("its link " + std::to_string(link + 1) + " has " + std::to_string(other->channels) +
                                     (other->channels == 1 ? " channel" : " channels") + " at " +
                                     std::to_string(other->rate) + " Hz, the first " + std::to_string(mChannels) +
                                     " at " + std::to_string(mRate) + " Hz");
    }
    // -1 asks for the total of all links.
    const ogg_int64_t frames = ov_pcm_total(&mDecoder->file, -1);
    if (frames < 0) throw std::runtime_error("its length cannot be read from the stream");
    // The rate is checked before the length below divides by it, so a zero rate never divides.
    if (mRate < kLowestRate || mRate > kHighestRate)
        throw std::runtime_error("a rate of " + std::to_string(mRate) + " Hz, outside " + std::to_string(kLowestRate) +
                                 " to " + std::to_string(kHighestRate));
    // The length comes from the last page alone, which anyone can write.
    if (frames / mRate > kLongestSeconds || frames > kMostSamples / std::max(1, mChannels))
        throw std::runtime_error("its last page claims " + std::to_string(frames) + " samples a channel at " +
                                 std::to_string(mRate) + " Hz, more than a sound may hold (ten minutes of stereo)");
    mFrames = static_cast<std::size_t>(frames);
}

VorbisStream::~VorbisStream() = default;

std::size_t VorbisStream::read(std::int16_t* out, std::size_t room) {
    int section = 0;
    // ov_read takes an int length in bytes; a bigger room is clipped to INT_MAX.
    const int asked = static_cast<int>(std::min<std::size_t>(room, INT_MAX));
    // Two-byte signed words; section receives the current link and is not used.
    const long got = ov_read(&mDecoder->file, reinterpret_cast<char*>(out), asked, kBigEndian, kSampleBytes, 1, &section);
    if (got < 0) throw std::runtime_error(problem(got));
    // Got counts bytes: 4096 bytes of stereo are 4096 / (2 * 2) = 1024 frames.
    const std::size_t frames = static_cast<std::size_t>(got) / (kSampleBytes * static_cast<std::size_t>(mChannels));
    // The length told is what a player is told and what the room for the samples was made for.
    if (frames > mFrames - mPosition) throw std::runtime_error("it holds more samples than its headers say");
    mPosition += frames;
    return frames;
}

void VorbisStream::readToEnd() {
    // Sizeof samples is 8192 bytes, the room in bytes that read passes on to ov_read.
    std::int16_t samples[4096];
    while (read(samples, sizeof samples) != 0) {
    }
}

void VorbisStream::seek(std::size_t frame) {
    if (const int result = ov_pcm_seek(&mDecoder->file, static_cast<ogg_int64_t>(frame)); result < 0)
        throw std::runtime_error(problem(result));
    // Later reads count frames from the one sought.
    mPosition = frame;
}
