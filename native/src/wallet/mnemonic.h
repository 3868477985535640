#pragma once
// BIP-39 recovery phrases with the English list: 12, 15, 18, 21 or 24 words for 128 to 256 bits
// of entropy plus a SHA-256 checksum, words joined by single spaces.
#include <cstdint>
#include <span>
#include <string_view>

#include "core/result.h"
#include "wallet/secure_bytes.h"

namespace talvo::wallet {

// `entropy` is 16, 20, 24, 28 or 32 bytes.
SecureString mnemonic_from_entropy(std::span<const std::uint8_t> entropy);

// The phrase exactly as given: split at every single space (so extra spaces make empty, unknown
// words), each word matched case-sensitively. The error describes the first fault found: an
// unknown word (by position, never by its text), the word count, or the checksum.
[[nodiscard]] Result<void> validate_mnemonic(std::string_view phrase);

// PBKDF2-HMAC-SHA512 of the phrase with the salt "mnemonic" + passphrase, 2048 rounds, 64 bytes.
SecureBytes mnemonic_to_seed(std::string_view phrase, std::string_view passphrase);

}  // namespace talvo::wallet
