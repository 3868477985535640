/*
 * Gives tests the checksummed address that produced a signature over a digest. It parses the
 * 64-byte compact r and s with the recovery id, recovers the public key for that digest, and
 * derives the address from the key. A failed parse or recovery answers nullopt.
 */
#pragma once
// The address that signed a digest, recovered from (r, s, v): how a verifier checks a signature.
#include <secp256k1_recovery.h>

#include <array>
#include <optional>

#include "wallet/address.h"
#include "wallet/hex.h"
#include "wallet/secp256k1_context.h"

namespace talvo::testing {

inline std::optional<std::string> recover_address(std::span<const std::uint8_t> digest, std::span<const std::uint8_t> r_and_s,
                                                  int recovery_id) {
    const secp256k1_context* context = wallet::secp256k1_shared_context();
    secp256k1_ecdsa_recoverable_signature signature;
    secp256k1_pubkey public_key;
    if (!secp256k1_ecdsa_recoverable_signature_parse_compact(context, &signature, r_and_s.data(), recovery_id) ||
        !secp256k1_ecdsa_recover(context, &public_key, &signature, digest.data()))
        return std::nullopt;
    // Uncompressed output is 65 bytes: one prefix byte followed by the 64 coordinate bytes, which
    // are the only part passed on.
    std::array<std::uint8_t, 65> uncompressed;
    std::size_t length = uncompressed.size();
    secp256k1_ec_pubkey_serialize(context, uncompressed.data(), &length, &public_key, SECP256K1_EC_UNCOMPRESSED);
    return wallet::Address::from_public_key(std::span<const std::uint8_t, 64>(uncompressed.data() + 1, 64)).checksummed();
}

}  // namespace talvo::testing
