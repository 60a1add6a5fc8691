/*
 * Reserves each buffer's size in a process-wide atomic count before mapping private anonymous
 * memory for it; the Unmap deleter unmaps the same size and gives it back, so heldBytes follows
 * the buffers alive.
 */
#include "platform/io/PcmBuffer.h"

#include <sys/mman.h>

#include <atomic>
#include <new>
#include <stdexcept>
#include <string>

namespace {
// Buffers are made and let go of on the decoding threads and the main thread.
std::atomic<std::size_t> gHeld{0};

// Rounds up: one byte gives "1 MB", three megabytes and one byte "4 MB".
std::string megabytes(std::size_t bytes) { return std::to_string((bytes + (1 << 20) - 1) >> 20) + " MB"; }
}  // namespace

PcmBuffer::PcmBuffer(std::size_t frames, int channels) : frames(frames), channels(channels) {
    const std::size_t size = bytes();
    // Zero frames or channels take no mapping and no count, and samples stays null.
    if (size == 0) return;
    std::size_t held = gHeld.load();
    do {
        // Written as a subtraction so size plus held cannot overflow.
        if (size > kMostBytes - held)
            throw std::runtime_error("its " + megabytes(size) + " of samples would take the decoded sounds to " +
                                     megabytes(held + size) + ", more than the " + megabytes(kMostBytes) +
                                     " they may hold together");
    } while (!gHeld.compare_exchange_weak(held, held + size));
    void* mapped = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) {
        // The reservation is given back, so a failed mapping leaves the count unchanged.
        gHeld -= size;
        throw std::bad_alloc();
    }
    samples = std::unique_ptr<std::int16_t[], Unmap>(static_cast<std::int16_t*>(mapped), Unmap{size});
}

void PcmBuffer::Unmap::operator()(std::int16_t* samples) const {
    munmap(samples, bytes);
    gHeld -= bytes;
}

std::size_t PcmBuffer::heldBytes() { return gHeld.load(); }
