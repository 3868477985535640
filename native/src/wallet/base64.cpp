/*
 * Encodes bytes as padded base64 and decodes base64 strictly. Encoding packs each three bytes into
 * a 24-bit group and reads it out as four 6-bit symbols, then pads a final one or two bytes.
 * Decoding reverses this through a 256-entry table built at compile time, in which -1 marks any
 * byte outside the alphabet.
 */
#include "wallet/base64.h"

#include <array>

namespace talvo::wallet {

namespace {

constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Every byte starts as invalid, then each alphabet character maps to its position; for example,
// 'A' maps to 0 and '/' to 63.
constexpr std::array<std::int8_t, 256> make_decode_table() {
    std::array<std::int8_t, 256> table{};
    table.fill(-1);
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(alphabet[i])] = static_cast<std::int8_t>(i);
    return table;
}

constexpr auto decode_table = make_decode_table();

}  // namespace

std::string encode_base64(std::span<const std::uint8_t> bytes) {
    std::string text;
    // Reserves four characters per started group of three bytes, so 4 bytes reserve 8.
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        std::uint32_t group = bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2];
        for (int shift = 18; shift >= 0; shift -= 6) text.push_back(alphabet[(group >> shift) & 63]);
    }
    std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // One leftover byte gives two symbols and "=="; two leftover bytes give three symbols and
        // "=". For example, the single byte 0xff forms 0xff0000, which gives "/" and "w" followed
        // by "==".
        std::uint32_t group = bytes[i] << 16 | (rest == 2 ? bytes[i + 1] << 8 : 0);
        text.push_back(alphabet[(group >> 18) & 63]);
        text.push_back(alphabet[(group >> 12) & 63]);
        text.push_back(rest == 2 ? alphabet[(group >> 6) & 63] : '=');
        text.push_back('=');
    }
    return text;
}

Result<std::vector<std::uint8_t>> decode_base64(std::string_view text) {
    if (text.size() % 4 != 0) return fail("Invalid base64 length");
    std::size_t padding = 0;
    // Padding is counted only from the last two characters. A "=" anywhere else fails later as an
    // invalid symbol, because the table maps it to -1. Empty text decodes to no bytes.
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;

    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        bool last = i + 4 == text.size();
        std::size_t data_chars = last ? 4 - padding : 4;
        std::uint32_t group = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            // Padding positions count as zero bits, so the group always holds 24 bits.
            std::int8_t value = j < data_chars ? decode_table[static_cast<unsigned char>(text[i + j])] : 0;
            if (value < 0) return fail("Invalid base64 symbol at offset " + std::to_string(i + j));
            group = group << 6 | static_cast<std::uint32_t>(value);
        }
        // Canonical form: the bits that padding drops must be zero.
        if (last && padding == 1 && (group & 0xff) != 0) return fail("Invalid base64 last symbol");
        if (last && padding == 2 && (group & 0xffff) != 0) return fail("Invalid base64 last symbol");
        // The first byte is always produced, and data_chars of 3 or 4 add the following bytes; for
        // example, "QQ==" gives the single byte 0x41.
        bytes.push_back(static_cast<std::uint8_t>(group >> 16));
        if (data_chars > 2) bytes.push_back(static_cast<std::uint8_t>(group >> 8));
        if (data_chars > 3) bytes.push_back(static_cast<std::uint8_t>(group));
    }
    return bytes;
}

}  // namespace talvo::wallet
