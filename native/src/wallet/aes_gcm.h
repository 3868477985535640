#pragma once
// AES-256-GCM with a 12-byte nonce, no associated data, the 16-byte tag after the ciphertext.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/result.h"
#include "wallet/secure_bytes.h"

namespace talvo::wallet {

inline constexpr std::size_t gcm_nonce_size = 12;
inline constexpr std::size_t gcm_tag_size = 16;

// The error is OpenSSL's text.
[[nodiscard]] Result<std::vector<std::uint8_t>> seal_aes_256_gcm(std::span<const std::uint8_t> key, std::span<const std::uint8_t> nonce,
                                                                 std::span<const std::uint8_t> plaintext);

enum class OpenFailure { Authentication, Library };

struct GcmOpenError {
    OpenFailure kind;
    std::string text;
};

// Authentication answers OpenFailure::Authentication; anything else is the library's failure.
[[nodiscard]] std::expected<SecureBytes, GcmOpenError> open_aes_256_gcm(std::span<const std::uint8_t> key,
                                                                        std::span<const std::uint8_t> nonce,
                                                                        std::span<const std::uint8_t> sealed);

}  // namespace talvo::wallet
