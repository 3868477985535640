#pragma once
// One secp256k1 key: the secret scalar (wiped when the signer is dropped or replaced), its public
// key and its address. Move-only.
#include <cstdint>
#include <span>
#include <string_view>

#include <secp256k1.h>

#include "core/result.h"
#include "wallet/address.h"
#include "wallet/recoverable_signature.h"
#include "wallet/secure_bytes.h"

namespace talvo::wallet {

class Signer {
public:
    // Fails when the 32 bytes are zero or not below the curve order.
    [[nodiscard]] static Result<Signer> from_secret(std::span<const std::uint8_t> secret);
    // The key text parser: hex digits in either case, with or without one leading "0x", exactly 32
    // bytes, a valid scalar. The error is a description of the fault, without any prefix.
    [[nodiscard]] static Result<Signer> parse_private_key(std::string_view text);

    Signer(Signer&&) noexcept = default;
    Signer& operator=(Signer&&) noexcept = default;

    const Address& address() const { return address_; }
    // 33-byte compressed public key (BIP-32 needs it for non-hardened children).
    std::array<std::uint8_t, 33> compressed_public_key() const;
    std::span<const std::uint8_t> secret() const { return secret_.span(); }

    // Signs a 32-byte digest as it is (no further hashing), RFC 6979 nonce, low-s.
    [[nodiscard]] Result<RecoverableSignature> sign_prehash(std::span<const std::uint8_t, 32> digest) const;

private:
    Signer(SecureBytes secret, const secp256k1_pubkey& public_key);

    SecureBytes secret_;
    secp256k1_pubkey public_key_;
    Address address_;
};

// The key text that gets sealed: "0x" and 64 lowercase hex digits of the secret scalar.
SecureString signer_key_hex(const Signer& signer);

}  // namespace talvo::wallet
