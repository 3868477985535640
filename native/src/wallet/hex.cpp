/*
 * Converts bytes to lowercase hexadecimal text and back. The encoders share one digit table, and
 * decode_hex uses digit_value both to vet every character and to build each byte. The secret
 * encoder writes into a wiping buffer sized in advance, and decoding fills a SecureBytes.
 */
#include "wallet/hex.h"

namespace talvo::wallet {

namespace {

constexpr char digits_lower[] = "0123456789abcdef";

// Gives the digit's value 0 to 15 in either letter case, or -1 for any other character, which
// decode_hex takes as a bad character.
int digit_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Printable ASCII as itself in quotes; anything else (control bytes, parts of UTF-8) as its byte value.
std::string describe_character(char c) {
    auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7f) return std::string("'") + c + "'";
    // A newline, for example, is shown as "byte 0x0a".
    return std::string("byte 0x") + digits_lower[byte >> 4] + digits_lower[byte & 0x0f];
}

}  // namespace

std::string to_hex(std::span<const std::uint8_t> bytes) {
    std::string text;
    text.reserve(bytes.size() * 2);
    for (std::uint8_t byte : bytes) {
        text.push_back(digits_lower[byte >> 4]);
        text.push_back(digits_lower[byte & 0x0f]);
    }
    return text;
}

std::string to_prefixed_hex(std::span<const std::uint8_t> bytes) { return "0x" + to_hex(bytes); }

SecureString to_prefixed_hex_secret(std::span<const std::uint8_t> secret) {
    SecureBuffer<char> text(2 + 2 * secret.size());
    text[0] = '0';
    text[1] = 'x';
    for (std::size_t i = 0; i < secret.size(); ++i) {
        text[2 + 2 * i] = digits_lower[secret[i] >> 4];
        text[3 + 2 * i] = digits_lower[secret[i] & 0x0f];
    }
    return SecureString(std::move(text));
}

Result<SecureBytes> decode_hex(std::string_view digits) {
    // Report a bad character before a bad length, whichever comes first in reading order.
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (digit_value(digits[i]) < 0) {
            return fail("Invalid character " + describe_character(digits[i]) + " at position " + std::to_string(i));
        }
    }
    // This runs only after every character passed, so "abc" is refused here as odd, while "3g" is
    // refused earlier at position 1.
    if (digits.size() % 2 != 0) return fail("Odd number of digits");
    SecureBytes bytes(digits.size() / 2);
    // Each output byte joins two digits, high digit first: "A5" gives 10 << 4 | 5 = 165.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(digit_value(digits[2 * i]) << 4 | digit_value(digits[2 * i + 1]));
    return bytes;
}

}  // namespace talvo::wallet
