/*
 * Walks the Ogg pages held in a byte buffer, each a 27-byte header whose byte 26 counts the
 * segment table that follows, then a body as long as the segment sizes summed. problem stops at
 * the first page that is absent, incomplete or whose checksum disagrees, and wants the last page
 * flagged as the stream's end; mendChecksums writes each whole page's right checksum instead. Both
 * get checksums from pageChecksum, whose table is built on its first call.
 */
#include "platform/io/OggCheck.h"

#include <array>
#include <cstring>

namespace {

constexpr std::size_t kHeaderBytes = 27;  // before the segment table
constexpr std::size_t kChecksumAt = 22;
constexpr std::uint8_t kEndOfStream = 0x04;

}  // namespace

// CRC-32, polynomial 0x04C11DB7, most significant bit first, no final xor.
std::uint32_t OggCheck::pageChecksum(const std::uint8_t* page, std::size_t size) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t r = i << 24;
            // Eight shift steps give each byte's effect on the top of the register.
            for (int bit = 0; bit < 8; ++bit) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < size; ++i) {
        // Bytes 22 to 25 hold the page's own checksum, so they count as zeros whatever they hold.
        const std::uint8_t byte = (i >= kChecksumAt && i < kChecksumAt + 4) ? 0 : page[i];
        crc = (crc << 8) ^ table[((crc >> 24) ^ byte) & 0xFF];
    }
    return crc;
}

void OggCheck::mendChecksums(std::vector<std::uint8_t>& bytes) {
    // At only moves by a length already found to fit, so bytes.size() - at never wraps; a buffer
    // that does not start with "OggS" is left as it is.
    for (std::size_t at = 0; bytes.size() - at >= kHeaderBytes && std::memcmp(&bytes[at], "OggS", 4) == 0;) {
        std::uint8_t* page = &bytes[at];
        const std::size_t left = bytes.size() - at;
        const std::size_t segments = page[26];
        if (left < kHeaderBytes + segments) return;
        std::size_t length = kHeaderBytes + segments;
        // Example: two segments of 255 and 10 bytes make 27 + 2 + 265 = 294 bytes.
        for (std::size_t s = 0; s < segments; ++s) length += page[kHeaderBytes + s];
        if (left < length) return;
        const std::uint32_t crc = pageChecksum(page, length);
        // Written lowest byte first, the order problem reads it back in.
        for (int i = 0; i < 4; ++i) page[kChecksumAt + i] = static_cast<std::uint8_t>(crc >> (8 * i));
        at += length;
    }
}

std::string OggCheck::problem(const std::vector<std::uint8_t>& bytes) {
    const std::size_t size = bytes.size();
    if (size == 0) return "the file is empty";
    bool ended = false;
    for (std::size_t at = 0; at < size;) {
        const std::uint8_t* page = bytes.data() + at;
        const std::size_t left = size - at;
        if (left < 4 || std::memcmp(page, "OggS", 4) != 0)
            return at == 0 ? "not an Ogg stream" : "damaged at byte " + std::to_string(at);
        // The first test keeps page[26] from being read when fewer than 27 bytes are left.
        if (left < kHeaderBytes || left < kHeaderBytes + page[26]) return "cut short";
        const std::size_t segments = page[26];
        std::size_t length = kHeaderBytes + segments;
        for (std::size_t s = 0; s < segments; ++s) length += page[kHeaderBytes + s];
        if (left < length) return "cut short";
        const std::uint32_t stored = std::uint32_t(page[22]) | std::uint32_t(page[23]) << 8 |
                                     std::uint32_t(page[24]) << 16 | std::uint32_t(page[25]) << 24;
        if (pageChecksum(page, length) != stored) return "damaged at byte " + std::to_string(at);
        // Each page overwrites the flag, so only the last one's counts.
        ended = (page[5] & kEndOfStream) != 0;
        at += length;
    }
    return ended ? "" : "cut short: the stream has no end";
}
