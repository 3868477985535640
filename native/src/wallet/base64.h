#pragma once
// Standard-alphabet base64 ("+" and "/") with "=" padding, as the key file stores its fields.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"

namespace talvo::wallet {

std::string encode_base64(std::span<const std::uint8_t> bytes);

// Strict: the length must be a multiple of four, padding only at the end and only as much as the
// data needs, no whitespace, and the unused low bits of the last character must be zero.
[[nodiscard]] Result<std::vector<std::uint8_t>> decode_base64(std::string_view text);

}  // namespace talvo::wallet
