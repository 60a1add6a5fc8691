/*
 * Holds the undecoded bytes and header counts; the length is frames over rate, so 88200 frames at
 * 44100 Hz give 2000 ms.
 */
#include "platform/audio/StreamedClip.h"

StreamedClip::StreamedClip(std::vector<std::uint8_t> bytes, int channels, long rate, std::size_t frames)
    : mBytes(std::move(bytes)), mChannels(channels), mRate(rate), mFrames(frames) {
    lengthMs = 1000.0 * static_cast<double>(frames) / static_cast<double>(rate);
}
