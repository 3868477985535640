#pragma once
// BIP-32 derivation paths as text, e.g. "m/44'/60'/0'/0/0".
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/result.h"

namespace talvo::wallet {

inline constexpr std::uint32_t hardened_offset = 0x8000'0000;
inline constexpr std::string_view default_derivation_path = "m/44'/60'/0'/0/0";

// Components are separated by "/"; a component that is exactly "m" is skipped; every other one is
// a decimal index (one leading "+" allowed) that fits in 32 bits, optionally followed by "'" or
// "h" for a hardened index (index + 2^31, so the index itself must stay below 2^31).
[[nodiscard]] Result<std::vector<std::uint32_t>> parse_derivation_path(std::string_view text);

}  // namespace talvo::wallet
