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
    // The checksum an Ogg page of size bytes must carry (its own checksum field counting as
    // zeros): what a page rewritten on purpose needs to pass.
    static std::uint32_t pageChecksum(const std::uint8_t* page, std::size_t size);
    // Gives every whole page, from the first on, the checksum its bytes call for, up to the
    // first that is not whole: a stream damaged on purpose (tests, fuzzing) then reaches the
    // decoder.
    static void mendChecksums(std::vector<std::uint8_t>& bytes);
};
