#pragma once
// BIP-32 private derivation: the master key from a seed, then child keys along a path.
#include <cstdint>
#include <span>

#include "core/result.h"
#include "wallet/secure_bytes.h"
#include "wallet/signer.h"

namespace talvo::wallet {

// The signer of the node at `path` below the master key of `seed` (HMAC-SHA512 keyed with
// "Bitcoin seed"). Fails in the astronomically rare case that a step yields no valid key.
[[nodiscard]] Result<Signer> derive_signer(std::span<const std::uint8_t> seed, std::span<const std::uint32_t> path);

}  // namespace talvo::wallet
