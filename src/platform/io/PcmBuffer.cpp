#include "platform/io/PcmBuffer.h"

#include <sys/mman.h>

#include <new>

PcmBuffer::PcmBuffer(std::size_t frames, int channels) : frames(frames), channels(channels) {
    const std::size_t size = bytes();
    if (size == 0) return;
    void* mapped = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    samples = std::unique_ptr<std::int16_t[], Unmap>(static_cast<std::int16_t*>(mapped), Unmap{size});
}

void PcmBuffer::Unmap::operator()(std::int16_t* samples) const { munmap(samples, bytes); }
