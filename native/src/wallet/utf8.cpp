/*
 * Checks that a byte string is well-formed UTF-8: each lead byte picks a length of one to four,
 * continuation bytes must look like 10xxxxxx, and the decoded value must not be overlong, above
 * U+10FFFF or a surrogate.
 */
#include "wallet/utf8.h"

#include <cstdint>

namespace talvo::wallet {

bool is_valid_utf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<std::uint8_t>(text[i]);
        std::size_t length;
        std::uint32_t min_code_point;
        std::uint32_t code_point;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xe0) == 0xc0) {
            length = 2, min_code_point = 0x80, code_point = lead & 0x1f;
        } else if ((lead & 0xf0) == 0xe0) {
            length = 3, min_code_point = 0x800, code_point = lead & 0x0f;
        } else if ((lead & 0xf8) == 0xf0) {
            length = 4, min_code_point = 0x10000, code_point = lead & 0x07;
        } else {
            return false;
        }
        // A sequence cut off at the end of the text fails instead of reading past it.
        if (i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            auto next = static_cast<std::uint8_t>(text[i + k]);
            if ((next & 0xc0) != 0x80) return false;
            code_point = code_point << 6 | (next & 0x3f);
        }
        // Example: C0 80 decodes to 0, below the 0x80 minimum, so the overlong form fails; ED A0
        // 80 decodes to 0xD800, a surrogate, and fails too.
        if (code_point < min_code_point || code_point > 0x10ffff || (code_point >= 0xd800 && code_point <= 0xdfff)) return false;
        i += length;
    }
    return true;
}

}  // namespace talvo::wallet
