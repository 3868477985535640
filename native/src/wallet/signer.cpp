/*
 * Builds signers from raw or hex secrets, checks each scalar against the curve with the shared
 * secp256k1 context, derives the public key and address once at construction, and signs digests
 * with recoverable ECDSA. from_secret is the path that validates the scalar; parse_private_key
 * strips an optional 0x and decodes before handing over to it. The address is stored, so address()
 * does no curve work later.
 */
#include "wallet/signer.h"

#include <secp256k1_recovery.h>

#include "wallet/hex.h"
#include "wallet/secp256k1_context.h"

namespace talvo::wallet {

namespace {

constexpr std::size_t secret_size = 32;

}  // namespace

Signer::Signer(SecureBytes secret, const secp256k1_pubkey& public_key) : secret_(std::move(secret)), public_key_(public_key) {
    std::array<std::uint8_t, 65> uncompressed;
    std::size_t length = uncompressed.size();
    secp256k1_ec_pubkey_serialize(secp256k1_shared_context(), uncompressed.data(), &length, &public_key_, SECP256K1_EC_UNCOMPRESSED);
    // The uncompressed form is one 0x04 byte then 64 bytes of X and Y; skipping the first byte
    // hands the address derivation just the two coordinates.
    address_ = Address::from_public_key(std::span<const std::uint8_t, 64>(uncompressed.data() + 1, 64));
}

Result<Signer> Signer::from_secret(std::span<const std::uint8_t> secret) {
    // Checked first because the library calls below read exactly 32 bytes from the pointer.
    if (secret.size() != secret_size) return fail("expected 32 bytes, got " + std::to_string(secret.size()));
    const secp256k1_context* context = secp256k1_shared_context();
    if (!secp256k1_ec_seckey_verify(context, secret.data())) return fail("the scalar is zero or not below the curve order");
    secp256k1_pubkey public_key;
    if (!secp256k1_ec_pubkey_create(context, &public_key, secret.data())) return fail("the public key could not be computed");
    // The caller's bytes are copied into a wiping holder; the span passed in is not cleared here.
    return Signer(SecureBytes::copy_of(secret), public_key);
}

Result<Signer> Signer::parse_private_key(std::string_view text) {
    // Only one "0x" is removed; a second one reaches the decoder as text.
    if (text.starts_with("0x")) text.remove_prefix(2);
    // The decoded bytes live in a wiping holder and are cleared when this returns.
    SecureBytes secret = TRY(decode_hex(text));
    return from_secret(secret.span());
}

std::array<std::uint8_t, 33> Signer::compressed_public_key() const {
    std::array<std::uint8_t, 33> compressed;
    std::size_t length = compressed.size();
    secp256k1_ec_pubkey_serialize(secp256k1_shared_context(), compressed.data(), &length, &public_key_, SECP256K1_EC_COMPRESSED);
    return compressed;
}

Result<RecoverableSignature> Signer::sign_prehash(std::span<const std::uint8_t, 32> digest) const {
    const secp256k1_context* context = secp256k1_shared_context();
    secp256k1_ecdsa_recoverable_signature signature;
    // A null nonce function selects RFC 6979; the library always produces low-s signatures.
    if (!secp256k1_ecdsa_sign_recoverable(context, &signature, digest.data(), secret_.data(), nullptr, nullptr))
        return fail("signing failed");
    std::array<std::uint8_t, 64> compact;
    int recovery_id = 0;
    secp256k1_ecdsa_recoverable_signature_serialize_compact(context, compact.data(), &recovery_id, &signature);
    RecoverableSignature result;
    // The 64 compact bytes split into r (first 32) and s (last 32); the library's recovery id goes
    // into y_parity unchanged.
    std::copy(compact.begin(), compact.begin() + 32, result.r.begin());
    std::copy(compact.begin() + 32, compact.end(), result.s.begin());
    result.y_parity = static_cast<std::uint8_t>(recovery_id);
    return result;
}

SecureString signer_key_hex(const Signer& signer) { return to_prefixed_hex_secret(signer.secret()); }

}  // namespace talvo::wallet
