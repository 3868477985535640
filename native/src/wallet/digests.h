#pragma once
// The standard hashes and MACs the phrase and key derivation need, from OpenSSL.
#include <array>
#include <cstdint>
#include <span>

#include "wallet/keccak256.h"
#include "wallet/secure_bytes.h"

namespace talvo::wallet {

Digest32 sha256(std::span<const std::uint8_t> data);

// 64 bytes; the result is key material in every use here, so it comes in a wiping holder.
SecureBytes hmac_sha512(std::span<const std::uint8_t> key, std::span<const std::uint8_t> data);

// PBKDF2 with HMAC-SHA512.
SecureBytes pbkdf2_hmac_sha512(std::span<const std::uint8_t> password, std::span<const std::uint8_t> salt,
                               unsigned iterations, std::size_t length);

}  // namespace talvo::wallet
