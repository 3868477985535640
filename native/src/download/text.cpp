/*
 * Decodes UTF-8 one well-formed sequence at a time, and validation, lossy repair, the blank test
 * and path text all use that one decoder, so they agree on where each sequence ends. Each public
 * loop removes the length decode reports, which is at least one byte, so every loop ends.
 */
#include "download/text.h"

#include <cstdint>

namespace talvo::download {

namespace {

constexpr std::string_view replacement_character = "\xEF\xBF\xBD";

struct Decoded {
    std::size_t length;  // bytes taken: the whole sequence, or its maximal invalid subpart
    bool valid;
    char32_t code_point;
};

// Decodes the sequence at the start of `text` by the Unicode table of well-formed UTF-8 byte
// sequences (no overlongs, no surrogates, nothing above U+10FFFF).
Decoded decode(std::string_view text) {
    auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    // `text` must not be empty; every caller decodes only while bytes remain.
    std::uint8_t lead = byte(0);
    if (lead < 0x80) return {1, true, lead};
    std::size_t length;
    char32_t value;
    std::uint8_t low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        // Continuation bytes 80 to BF and the leads C0, C1 and F5 to FF are each taken as one
        // invalid byte.
        return {1, false, 0};
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (i >= text.size()) return {i, false, 0};
        std::uint8_t next = byte(i);
        // The narrowed range applies to the second byte only: E0 80 fails after one byte
        // (overlong), ED A0 after one (surrogate), F4 90 after one (above U+10FFFF), while E2 82
        // at the end of text is one invalid subpart of two bytes.
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) return {i, false, 0};
        value = (value << 6) | (next & 0x3F);
    }
    return {length, true, value};
}

bool is_white_space(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

}  // namespace

bool is_valid_utf8(std::string_view text) {
    while (!text.empty()) {
        Decoded next = decode(text);
        if (!next.valid) return false;
        text.remove_prefix(next.length);
    }
    return true;
}

std::string lossy_utf8(std::string_view text) {
    std::string result;
    // The reservation is only a first guess: a one-byte invalid subpart grows to three bytes.
    result.reserve(text.size());
    while (!text.empty()) {
        Decoded next = decode(text);
        if (next.valid)
            result += text.substr(0, next.length);
        else
            result += replacement_character;
        text.remove_prefix(next.length);
    }
    return result;
}

std::string path_text(const std::filesystem::path& path) { return lossy_utf8(path.native()); }

bool is_blank(std::string_view text) {
    while (!text.empty()) {
        Decoded next = decode(text);
        // Invalid bytes count as content, so malformed text is never blank, while empty text is.
        if (!next.valid || !is_white_space(next.code_point)) return false;
        text.remove_prefix(next.length);
    }
    return true;
}

std::string ascii_lower(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return result;
}

}  // namespace talvo::download
