/*
 * Fakes decoding by reading only a sound's length from its Ogg Vorbis or WAV headers, and records
 * plays in a list whose index is the voice number. finish marks a play ended and queues its index.
 * takeEndedVoices hands that queue over once and clears it, and stopped plays never enter it.
 */
#include "harness/RecordingSoundBackend.h"

#include <cstring>
#include <stdexcept>

#include "platform/audio/Sound.h"
#include "platform/audio/SoundClip.h"

namespace {

// Little-endian: bytes {0x44, 0xAC, 0, 0} give 44100.
std::uint64_t readLE(const std::uint8_t* p, int bytes) {
    std::uint64_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | p[i];
    return value;
}

// Length of an Ogg Vorbis stream: the last page's granule position (in samples) over the rate
// of the identification header. 0 when the bytes are not one.
double oggLengthMs(const std::vector<std::uint8_t>& b) {
    // Needs room for a page header, at least one segment-table byte and the 16 identification
    // bytes read below.
    if (b.size() < 28 + 16 || std::memcmp(b.data(), "OggS", 4) != 0) return 0;
    // The first packet starts after the 27-byte header and the segment table, whose length is in
    // byte 26.
    std::size_t packet = 27 + b[26];
    if (packet + 16 > b.size() || b[packet] != 1 || std::memcmp(&b[packet + 1], "vorbis", 6) != 0) return 0;
    // The sample rate sits 12 bytes into the identification packet.
    std::uint64_t rate = readLE(&b[packet + 12], 4);
    // Scans backwards for the last page; a rate of 0 skips the loop and gives 0. For example, a
    // granule of 88200 at 44100 Hz gives 2000 ms.
    for (std::size_t i = b.size() - 27; rate > 0 && i > 0; --i) {
        if (std::memcmp(&b[i], "OggS", 4) == 0) return 1000.0 * static_cast<double>(readLE(&b[i + 6], 8)) / rate;
    }
    return 0;
}

// Length of a RIFF WAVE file: the data chunk's size over the byte rate of the fmt chunk.
double wavLengthMs(const std::vector<std::uint8_t>& b) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(&b[8], "WAVE", 4) != 0) return 0;
    std::uint64_t byteRate = 0;
    for (std::size_t i = 12; i + 8 <= b.size();) {
        std::uint64_t size = readLE(&b[i + 4], 4);
        // The byte rate sits 16 bytes into the fmt chunk: 8 bytes of chunk header, then 8 bytes
        // into its body.
        if (std::memcmp(&b[i], "fmt ", 4) == 0 && i + 20 <= b.size()) byteRate = readLE(&b[i + 16], 4);
        // A data chunk that comes before any fmt chunk gives 0.
        if (std::memcmp(&b[i], "data", 4) == 0) return byteRate ? 1000.0 * static_cast<double>(size) / byteRate : 0;
        // Chunks are padded to an even size, hence the extra byte after an odd size.
        i += 8 + size + (size & 1);
    }
    return 0;
}

}  // namespace

std::shared_ptr<const SoundClip> RecordingSoundBackend::decode(const std::vector<std::uint8_t>& bytes,
                                                               const std::string& name) {
    double length = oggLengthMs(bytes);
    if (length <= 0) length = wavLengthMs(bytes);
    // When neither format reads, loading fails instead of making a clip of length 0.
    if (length <= 0) throw std::runtime_error("cannot decode sound \"" + name + "\"");
    auto clip = std::make_shared<SoundClip>();
    clip->lengthMs = length;
    return clip;
}

std::size_t RecordingSoundBackend::playingCount() const {
    std::size_t count = 0;
    // Each bool adds 0 or 1.
    for (const Play& play : mPlays) count += !play.stopped && !play.finished;
    return count;
}

void RecordingSoundBackend::finish(std::size_t index) {
    Play& play = mPlays.at(index);
    if (play.stopped || play.finished) return;
    play.finished = true;
    // The early return above keeps any voice from being queued twice.
    mEnded.push_back(static_cast<int>(index));
}

void RecordingSoundBackend::finishAll() {
    for (std::size_t i = 0; i < mPlays.size(); ++i) finish(i);
}

int RecordingSoundBackend::startVoice(const Sound& sound, double startMs, int loops, const SoundTransform& transform) {
    // The voice number is the index, so plays are never removed; the transform list starts with
    // the initial one.
    mPlays.push_back(Play{sound.name(), &sound, startMs, loops, {transform}});
    return static_cast<int>(mPlays.size() - 1);
}

void RecordingSoundBackend::stopVoice(int voice) {
    Play& play = mPlays.at(static_cast<std::size_t>(voice));
    // A stop after finish is ignored, so a play is never both stopped and finished.
    if (!play.finished) play.stopped = true;
}

void RecordingSoundBackend::setVoiceTransform(int voice, const SoundTransform& transform) {
    mPlays.at(static_cast<std::size_t>(voice)).transforms.push_back(transform);
}

std::vector<int> RecordingSoundBackend::takeEndedVoices() {
    std::vector<int> ended;
    // Swapping hands over the queue and leaves it empty, so each ended voice is reported once.
    ended.swap(mEnded);
    return ended;
}
