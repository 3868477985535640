#pragma once
// EIP-191 personal messages: what `wallet_sign_message` signs.
#include <string_view>

#include "wallet/keccak256.h"

namespace talvo::wallet {

// Keccak-256 of 0x19 "Ethereum Signed Message:\n" + decimal byte length + the message's bytes.
Digest32 personal_message_hash(std::string_view message);

}  // namespace talvo::wallet
