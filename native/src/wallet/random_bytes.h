#pragma once
// Randomness for salts, nonces and phrase entropy.
#include <cstdint>
#include <span>

#include "core/result.h"

namespace talvo::wallet {

// OpenSSL's per-thread generator, seeded from the operating system.
[[nodiscard]] Result<void> fill_secure_random(std::span<std::uint8_t> out);
// Straight from the operating system's random source.
[[nodiscard]] Result<void> fill_os_random(std::span<std::uint8_t> out);

}  // namespace talvo::wallet
