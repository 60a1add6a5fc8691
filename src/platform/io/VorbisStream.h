#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// An Ogg Vorbis stream held in memory, read with libvorbisfile as 16-bit samples in the
// machine's byte order. Its headers are checked when it opens: a rate outside what a sound may
// have, a length beyond ten minutes of stereo, or chained links that differ in rate or channels
// are refused. Each stream has its own decoder state; the bytes must outlive it.
class VorbisStream {
public:
    // Throws std::runtime_error saying what is wrong with the stream.
    explicit VorbisStream(const std::vector<std::uint8_t>& bytes);
    ~VorbisStream();
    VorbisStream(const VorbisStream&) = delete;
    VorbisStream& operator=(const VorbisStream&) = delete;

    int channels() const { return mChannels; }
    long rate() const { return mRate; }
    // As the headers tell.
    std::size_t frames() const { return mFrames; }

    // Whole frames of samples into out (room bytes at most); 0 at the end of the stream. Throws
    // std::runtime_error when the stream turns out damaged or holds more frames than its
    // headers tell.
    std::size_t read(std::int16_t* out, std::size_t room);
    // Reads the rest of the stream, keeping nothing: the same errors as read.
    void readToEnd();
    // The next read starts at that frame.
    void seek(std::size_t frame);

private:
    struct Decoder;  // libvorbisfile's state over the bytes
    std::unique_ptr<Decoder> mDecoder;
    int mChannels = 0;
    long mRate = 0;
    std::size_t mFrames = 0;
    std::size_t mPosition = 0;  // the frame the next read starts at
};
