// Signing digests and personal messages with the unlocked key.
#include "wallet/hex.h"
#include "wallet/personal_message.h"
#include "wallet/wallet_commands.h"
#include "wallet/wallet_messages.h"
#include "wallet/wallet_state.h"

namespace talvo::wallet {

namespace {

constexpr std::size_t digest_size = 32;

// Every leading "0x" goes, so a doubled prefix is accepted too; "0X" is left for the decoder to refuse.
std::string_view without_hex_prefixes(std::string_view text) {
    while (text.starts_with("0x")) text.remove_prefix(2);
    return text;
}

}  // namespace

Result<Json> wallet_sign_hash(Invocation& call) {
    std::string hash_hex = TRY(call.args.string("hashHex"));
    return call.shared<WalletState>().with_signer([&](const Signer* signer) -> Result<Json> {
        if (!signer) return fail(wallet_locked_message);
        auto digest = decode_hex(without_hex_prefixes(hash_hex));
        if (!digest) return fail("Invalid hash hex: " + digest.error());
        if (digest->size() != digest_size) return fail("Hash must be exactly 32 bytes");
        RecoverableSignature signature = TRY(signer->sign_prehash(std::span<const std::uint8_t, 32>(digest->data(), digest_size)));
        return signature.to_signature_result();
    });
}

Result<Json> wallet_sign_message(Invocation& call) {
    std::string message = TRY(call.args.string("message"));
    return call.shared<WalletState>().with_signer([&](const Signer* signer) -> Result<Json> {
        if (!signer) return fail(wallet_locked_message);
        Digest32 digest = personal_message_hash(message);
        RecoverableSignature signature = TRY(signer->sign_prehash(digest));
        return signature.to_message_signature();
    });
}

}  // namespace talvo::wallet
