#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Whether bytes hold a whole Ogg stream. Decoders play a stream that was cut short, or whose
// middle was overwritten, without a word; the page structure tells: every page complete, its
// checksum right, and the last one marked as the end of the stream.
class OggCheck {
public:
    // What is wrong, or "" for a whole stream.
    static std::string problem(const std::vector<std::uint8_t>& bytes);
};
