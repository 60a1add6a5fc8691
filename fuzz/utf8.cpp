// Utf8.decode: any bytes either fail with Utf8Error or decode to one byte per character that
// encodes back to the very same bytes; any one-byte text goes through UTF-8 and back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/lang/Utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    try {
        if (Utf8::encode(Utf8::decode(bytes)) != bytes) std::abort();
    } catch (const Utf8Error&) {
    }
    if (Utf8::decode(Utf8::encode(bytes)) != bytes) std::abort();
    return 0;
}
