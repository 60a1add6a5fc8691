#pragma once
// Ogg Vorbis streams changed on purpose, every page's checksum mended so that the change
// reaches the decoder.
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/io/OggCheck.h"

namespace ogg_edits {

using Bytes = std::vector<std::uint8_t>;

inline std::size_t lastPage(const Bytes& ogg) {
    std::size_t last = ogg.size() - 4;
    while (std::memcmp(&ogg[last], "OggS", 4) != 0) --last;
    return last;
}

// The samples a channel the last page claims (its granule position).
inline std::uint64_t claimedFrames(const Bytes& ogg) {
    const std::size_t last = lastPage(ogg);
    std::uint64_t frames = 0;
    for (std::size_t i = 8; i-- > 0;) frames = frames << 8 | ogg[last + 6 + i];
    return frames;
}

// The stream with its last page claiming frames samples a channel.
inline Bytes claiming(Bytes ogg, std::uint64_t frames) {
    const std::size_t last = lastPage(ogg);
    for (std::size_t i = 0; i < 8; ++i) ogg[last + 6 + i] = static_cast<std::uint8_t>(frames >> (8 * i));
    OggCheck::mendChecksums(ogg);
    return ogg;
}

// Every page given another stream serial number: a link that can follow another made by the
// same encoder in a chained stream.
inline Bytes withSerial(Bytes ogg, std::uint32_t serial) {
    for (std::size_t at = 0; at + 27 <= ogg.size() && std::memcmp(&ogg[at], "OggS", 4) == 0;) {
        for (std::size_t i = 0; i < 4; ++i) ogg[at + 14 + i] = static_cast<std::uint8_t>(serial >> (8 * i));
        std::size_t length = 27 + ogg[at + 26];
        for (std::size_t s = 0; s < ogg[at + 26]; ++s) length += ogg[at + 27 + s];
        at += length;
    }
    OggCheck::mendChecksums(ogg);
    return ogg;
}

// The identification header telling another rate; the samples stay as they are.
inline Bytes withRate(Bytes ogg, std::uint32_t rate) {
    static const std::uint8_t kIdentification[] = {0x01, 'v', 'o', 'r', 'b', 'i', 's'};
    std::size_t header = 0;
    while (std::memcmp(&ogg[header], kIdentification, sizeof kIdentification) != 0) ++header;
    for (std::size_t i = 0; i < 4; ++i) ogg[header + 12 + i] = static_cast<std::uint8_t>(rate >> (8 * i));
    OggCheck::mendChecksums(ogg);
    return ogg;
}

// first, then second as a link of its own.
inline Bytes chained(Bytes first, const Bytes& second) {
    const Bytes link = withSerial(second, 0x4C696E6B);
    first.insert(first.end(), link.begin(), link.end());
    return first;
}

}  // namespace ogg_edits
