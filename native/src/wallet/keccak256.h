#pragma once
// Keccak-256 as Ethereum uses it: the original Keccak padding (0x01 ... 0x80), not the SHA3-256
// padding that OpenSSL 3.0 offers, so it is computed here on a plain Keccak-f[1600].
#include <array>
#include <cstdint>
#include <span>

namespace talvo::wallet {

using Digest32 = std::array<std::uint8_t, 32>;

Digest32 keccak256(std::span<const std::uint8_t> data);

}  // namespace talvo::wallet
