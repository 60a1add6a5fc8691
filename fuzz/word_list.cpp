// The word-list reading: any file either is refused with an error or gives words of one byte
// per character, trimmed, that go back to UTF-8 and return unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/lang/StringTools.h"
#include "platform/lang/Utf8.h"
#include "platform/lang/Xml.h"
#include "utils/GameData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const std::optional<Xml> root = Xml::parse(text).firstElement();
        if (!root) return 0;
        for (const std::string& word : GameData::wordList(*root)) {
            if (word.find('\n') != std::string::npos || StringTools::trim(word) != word) std::abort();
            if (Utf8::decode(Utf8::encode(word)) != word) std::abort();
        }
    } catch (const std::runtime_error&) {  // XmlError, Utf8Error
    }
    return 0;
}
