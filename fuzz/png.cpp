// The PNG decoder: any bytes either are refused with std::runtime_error or give a picture of
// exactly its size, on the fast path and on libpng's alike.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "platform/io/PngDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (bool premultiply : {false, true}) {
        try {
            const BitmapData bitmap = PngDecoder::decode(std::vector<std::uint8_t>(data, data + size), "fuzz", premultiply);
            if (bitmap.width <= 0 || bitmap.height <= 0 ||
                bitmap.pixels.size() != std::size_t(bitmap.width) * std::size_t(bitmap.height) * 4)
                std::abort();
        } catch (const std::runtime_error&) {
        }
    }
    return 0;
}
