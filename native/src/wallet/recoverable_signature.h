#pragma once
// An ECDSA signature over secp256k1 with its recovery id, `s` in low-s form.
#include <array>
#include <cstdint>

#include "core/json.h"

namespace talvo::wallet {

struct RecoverableSignature {
    std::array<std::uint8_t, 32> r{};
    std::array<std::uint8_t, 32> s{};
    std::uint8_t y_parity = 0;  // the recovery id: parity of the R point's y coordinate

    // `SignatureResult`: {v, r, s} with v the bare y-parity and r, s as "0x" + 64 hex digits.
    Json to_signature_result() const;
    // r ‖ s ‖ (27 + y-parity) as "0x" + 130 hex digits, the usual form for signed messages.
    std::string to_message_signature() const;
};

}  // namespace talvo::wallet
