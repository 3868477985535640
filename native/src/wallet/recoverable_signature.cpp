/*
 * Renders a recoverable signature either as a JSON {v, r, s} object or as one 65-byte hex string.
 */
#include "wallet/recoverable_signature.h"

#include "wallet/hex.h"

namespace talvo::wallet {

Json RecoverableSignature::to_signature_result() const {
    Json result = Json::object();
    result["v"] = y_parity;
    result["r"] = to_prefixed_hex(r);
    result["s"] = to_prefixed_hex(s);
    return result;
}

std::string RecoverableSignature::to_message_signature() const {
    std::array<std::uint8_t, 65> bytes;
    std::copy(r.begin(), r.end(), bytes.begin());
    std::copy(s.begin(), s.end(), bytes.begin() + 32);
    // A y-parity of 1 gives 28, written as the final hex pair "1c".
    bytes[64] = static_cast<std::uint8_t>(27 + y_parity);
    return to_prefixed_hex(bytes);
}

}  // namespace talvo::wallet
