/*
 * Turns UTF-8 into one byte per character and back, for characters 0 to 255 only. decode reads
 * each sequence from its lead byte, checks every continuation byte, then rejects overlong forms,
 * surrogates, values past U+10FFFF and anything above 255, naming the byte offset of the sequence
 * in the error. encode is the inverse and writes two bytes for each character from 128 to 255.
 */
#include "platform/lang/Utf8.h"

#include <cstdint>
#include <cstdio>

namespace {

std::string hex(std::uint32_t code) {
    char buf[16];
    // At least four hex digits, as in U+20AC.
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(code));
    return buf;
}

}  // namespace

std::string Utf8::decode(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size());
    const std::size_t n = utf8.size();
    for (std::size_t i = 0; i < n;) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            out += static_cast<char>(lead);
            ++i;
            continue;
        }
        std::size_t extra;
        std::uint32_t code;
        // 0xC0 and 0xC1 would only start overlong two-byte forms, and leads past 0xF4 would exceed
        // U+10FFFF, so both fall to the error below, as do stray continuation bytes.
        if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2;
            code = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3;
            code = lead & 0x07;
        } else {
            throw Utf8Error("invalid UTF-8 byte at offset " + std::to_string(i));
        }
        // The last continuation byte sits at i + extra, so it must be below n.
        if (i + extra >= n) {
            throw Utf8Error("truncated UTF-8 sequence at offset " + std::to_string(i));
        }
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto cont = static_cast<unsigned char>(utf8[i + k]);
            if ((cont & 0xC0) != 0x80) {
                throw Utf8Error("invalid UTF-8 sequence at offset " + std::to_string(i));
            }
            // Each continuation byte adds six bits: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
            code = (code << 6) | (cont & 0x3F);
        }
        // Overlong forms and surrogates are not characters.
        static const std::uint32_t smallest[] = {0, 0x80, 0x800, 0x10000};
        // The smallest value each length may carry: E0 80 80 decodes to 0, below 0x800, so it is
        // overlong.
        if (code < smallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            throw Utf8Error("invalid UTF-8 sequence at offset " + std::to_string(i));
        }
        // Only C2 and C3 sequences pass, since any longer one or any later two-byte lead gives a
        // value above 0xFF.
        if (code > 0xFF) {
            throw Utf8Error("character " + hex(code) + " above 255 at offset " + std::to_string(i));
        }
        out += static_cast<char>(code);
        i += extra + 1;
    }
    return out;
}

std::string Utf8::encode(const std::string& latin1) {
    std::string out;
    out.reserve(latin1.size());
    for (char c : latin1) {
        const auto code = static_cast<unsigned char>(c);
        if (code < 0x80) {
            out += c;
        } else {
            // 0xE9 becomes C3 A9: the top two bits go in the lead byte, the low six in the
            // continuation.
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}
