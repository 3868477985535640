/*
 * Derives an account address from a 64-byte public key and renders it in EIP-55 form: checksummed
 * hex-encodes the 20 bytes, then eip55_checksum raises the case of letters according to the
 * Keccak-256 hash of that text.
 */
#include "wallet/address.h"

#include <algorithm>

#include "wallet/hex.h"
#include "wallet/keccak256.h"

namespace talvo::wallet {

Address Address::from_public_key(std::span<const std::uint8_t, 64> xy) {
    Digest32 hash = keccak256(xy);
    Address address;
    // The last 20 bytes of the 32-byte digest are bytes 12 through 31.
    std::copy(hash.end() - 20, hash.end(), address.bytes_.begin());
    return address;
}

std::string Address::checksummed() const { return "0x" + eip55_checksum(to_hex(bytes_)); }

std::string eip55_checksum(std::string_view lowercase_digits) {
    Digest32 hash = keccak256(std::span(reinterpret_cast<const std::uint8_t*>(lowercase_digits.data()), lowercase_digits.size()));
    std::string text(lowercase_digits);
    // Digit i reads hash byte i/2, taking the high nibble for even i and the low nibble for odd i;
    // for example, i=5 reads the low nibble of byte 2. Decimal digits never change.
    for (std::size_t i = 0; i < text.size() && i / 2 < hash.size(); ++i) {
        std::uint8_t nibble = i % 2 == 0 ? hash[i / 2] >> 4 : hash[i / 2] & 0x0f;
        if (text[i] >= 'a' && text[i] <= 'f' && nibble >= 8) text[i] = static_cast<char>(text[i] - 'a' + 'A');
    }
    return text;
}

}  // namespace talvo::wallet
