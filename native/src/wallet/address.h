#pragma once
// An account address: the last 20 bytes of the Keccak-256 hash of the uncompressed public key.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace talvo::wallet {

class Address {
public:
    // `xy` is the 64-byte public key: X then Y, without the 0x04 prefix.
    static Address from_public_key(std::span<const std::uint8_t, 64> xy);

    // "0x" and 40 hex digits in the EIP-55 mixed-case checksum form.
    std::string checksummed() const;
    const std::array<std::uint8_t, 20>& bytes() const { return bytes_; }
    bool operator==(const Address&) const = default;

private:
    std::array<std::uint8_t, 20> bytes_{};
};

// EIP-55: a hex letter is upper case where the matching nibble of the Keccak-256 hash of the
// lowercase digits is 8 or more. `lowercase_digits` has no "0x".
std::string eip55_checksum(std::string_view lowercase_digits);

}  // namespace talvo::wallet
