#pragma once
// The key-file key: Argon2id v19, 19 456 KiB, 2 passes, 1 lane, 32 bytes, no secret or associated
// data. The password goes in as its exact UTF-8 bytes, empty allowed.
#include <cstdint>
#include <span>

#include "core/result.h"
#include "wallet/secure_bytes.h"

namespace talvo::wallet {

struct Argon2Parameters {
    std::uint32_t memory_kib = 19'456;
    std::uint32_t passes = 2;
    std::uint32_t lanes = 1;
    std::size_t key_length = 32;
};

inline constexpr Argon2Parameters key_file_argon2{};

// The error is libargon2's own text (for example for a salt shorter than 8 bytes).
[[nodiscard]] Result<SecureBytes> derive_key(std::span<const std::uint8_t> password, std::span<const std::uint8_t> salt);

}  // namespace talvo::wallet
