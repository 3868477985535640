#pragma once
// Hexadecimal text, as the page and the key file write it.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/result.h"
#include "wallet/secure_bytes.h"

namespace talvo::wallet {

// Lowercase digits, no prefix.
std::string to_hex(std::span<const std::uint8_t> bytes);
// "0x" followed by the lowercase digits.
std::string to_prefixed_hex(std::span<const std::uint8_t> bytes);
// The same for a secret: built straight into a wiping holder, with no intermediate copy.
SecureString to_prefixed_hex_secret(std::span<const std::uint8_t> secret);

// Accepts either letter case and no prefix. The error describes the fault: an odd number of
// digits, or the first character that is not a hexadecimal digit and its position.
[[nodiscard]] Result<SecureBytes> decode_hex(std::string_view digits);

}  // namespace talvo::wallet
