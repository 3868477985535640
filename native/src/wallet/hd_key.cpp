/*
 * Derives a signing key along a BIP-32 path using only private derivation. derive_signer builds
 * the master node from HMAC-SHA512 of the seed, keyed with the label. child_of then steps once per
 * index, hashing with the parent's chain code and adding the left half of the result to the parent
 * key modulo the curve order. The final node's key becomes the Signer, and any failing step stops
 * the walk with its error.
 */
#include "wallet/hd_key.h"

#include <algorithm>
#include <string>

#include <secp256k1.h>

#include "wallet/derivation_path.h"
#include "wallet/digests.h"
#include "wallet/secp256k1_context.h"

namespace talvo::wallet {

namespace {

constexpr std::string_view master_key_label = "Bitcoin seed";

struct ExtendedKey {
    SecureBytes key;         // 32-byte private key
    SecureBytes chain_code;  // 32 bytes

    // The 64-byte MAC splits into the key (its left 32 bytes) and the chain code (its right 32
    // bytes).
    static ExtendedKey from_mac(const SecureBytes& mac) {
        return {SecureBytes::copy_of(mac.span().first(32)), SecureBytes::copy_of(mac.span().last(32))};
    }
};

Result<ExtendedKey> child_of(const ExtendedKey& parent, std::uint32_t index) {
    // Hardened: 0x00 ‖ parent key ‖ index; normal: compressed parent public key ‖ index.
    SecureBytes data(37);
    if (index >= hardened_offset) {
        // Writing from offset 1 leaves byte 0 for the 0x00 prefix. In the normal case, the 33-byte
        // compressed public key fills bytes 0 to 32 instead.
        std::copy(parent.key.span().begin(), parent.key.span().end(), data.data() + 1);
    } else {
        Signer parent_signer = TRY(Signer::from_secret(parent.key.span()));
        auto public_key = parent_signer.compressed_public_key();
        std::copy(public_key.begin(), public_key.end(), data.data());
    }
    // The index goes in big-endian order into bytes 33 to 36; for example, 0x8000002C becomes 80
    // 00 00 2C.
    for (int i = 0; i < 4; ++i) data[33 + i] = static_cast<std::uint8_t>(index >> (24 - 8 * i));

    ExtendedKey child = ExtendedKey::from_mac(hmac_sha512(parent.chain_code.span(), data.span()));
    // child key = IL + parent key (mod n); the library refuses IL >= n and a zero result.
    SecureBytes tweak = std::move(child.key);
    child.key = SecureBytes::copy_of(parent.key.span());
    if (!secp256k1_ec_seckey_tweak_add(secp256k1_shared_context(), child.key.data(), tweak.data()))
        return fail("derived key at index " + std::to_string(index) + " is invalid");
    return child;
}

}  // namespace

Result<Signer> derive_signer(std::span<const std::uint8_t> seed, std::span<const std::uint32_t> path) {
    auto label = std::span(reinterpret_cast<const std::uint8_t*>(master_key_label.data()), master_key_label.size());
    ExtendedKey node = ExtendedKey::from_mac(hmac_sha512(label, seed));
    // TRY returns at the first step that fails.
    for (std::uint32_t index : path) node = TRY(child_of(node, index));
    return Signer::from_secret(node.key.span());
}

}  // namespace talvo::wallet
