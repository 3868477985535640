/*
 * Frames a message as EIP-191 requires and hashes it with Keccak-256.
 */
#include "wallet/personal_message.h"

#include <string>

namespace talvo::wallet {

Digest32 personal_message_hash(std::string_view message) {
    // The literal is split so that "\x19E" is not read as one hex escape.
    std::string framed = "\x19" "Ethereum Signed Message:\n" + std::to_string(message.size());
    framed.append(message);
    return keccak256(std::span(reinterpret_cast<const std::uint8_t*>(framed.data()), framed.size()));
}

}  // namespace talvo::wallet
