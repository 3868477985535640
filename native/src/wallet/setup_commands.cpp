// Creating, importing, re-keying and removing the wallet key.
#include <sys/stat.h>

#include "wallet/auto_unlock.h"
#include "wallet/derivation_path.h"
#include "wallet/hd_key.h"
#include "wallet/key_file.h"
#include "wallet/key_replacement.h"
#include "wallet/mnemonic.h"
#include "wallet/random_bytes.h"
#include "wallet/secret_argument.h"
#include "wallet/wallet_commands.h"
#include "wallet/wallet_state.h"

namespace talvo::wallet {

namespace {

// Sixteen bytes (128 bits) of entropy give the 12-word phrase that create hands back.
constexpr std::size_t new_phrase_entropy_bytes = 16;  // 12 words

// The seed comes from the phrase with an empty passphrase, so the same phrase and path always give
// the same signer; the seed holder wipes itself when this returns.
Result<Signer> signer_from_phrase(std::string_view phrase, std::span<const std::uint32_t> path) {
    SecureBytes seed = mnemonic_to_seed(phrase, /*passphrase=*/"");
    return derive_signer(seed.span(), path);
}

// The shared end of create and the imports: the key becomes the wallet's, the session holds it.
Result<std::string> adopt_key(Invocation& call, Signer signer, const SecureString& password) {
    // The key is sealed first and the session takes the signer only after that succeeds; a failed
    // save returns early and leaves the session as it was. PreviousKey::BackUp keeps the earlier
    // key, where change_password discards it.
    WalletState& wallet = call.shared<WalletState>();
    TRY_VOID(replace_wallet_key(call.app, wallet.keychain(), signer_key_hex(signer), password, PreviousKey::BackUp));
    // Read before the signer is moved into the session.
    std::string address = signer.address().checksummed();
    wallet.unlock_with(std::move(signer));
    return address;
}

}  // namespace

// Answers only whether stat succeeds on the key file's path; no resolvable path answers false, and
// the file's contents are not examined.
Result<Json> wallet_has_wallet(Invocation& call) {
    auto path = wallet_file_path(call.app);
    struct stat info;
    return path && ::stat(path->c_str(), &info) == 0;
}

Result<Json> wallet_create(Invocation& call) {
    SecureString password = TRY(secret_argument(call.args, "password"));
    SecureBytes entropy(new_phrase_entropy_bytes);
    // A failed random fill aborts before any phrase or key exists.
    TRY_VOID(fill_secure_random(entropy.span()));
    SecureString phrase = mnemonic_from_entropy(entropy.span());
    auto path = TRY(parse_derivation_path(default_derivation_path));
    Signer signer = TRY(signer_from_phrase(phrase.view(), path));
    // The phrase is returned only once the key is sealed and the session holds it; any earlier
    // failure returns the error and no phrase.
    std::string address = TRY(adopt_key(call, std::move(signer), password));

    Json created = Json::object();
    created["address"] = address;
    created["mnemonic"] = phrase.view();
    return created;
}

Result<Json> wallet_import_private_key(Invocation& call) {
    SecureString key_hex = TRY(secret_argument(call.args, "keyHex"));
    SecureString password = TRY(secret_argument(call.args, "password"));
    auto signer = Signer::parse_private_key(key_hex.view());
    // The parser's error has no prefix of its own, so the command adds one.
    if (!signer) return fail("Invalid private key: " + signer.error());
    return TRY(adopt_key(call, std::move(*signer), password));
}

Result<Json> wallet_import_mnemonic(Invocation& call) {
    SecureString phrase = TRY(secret_argument(call.args, "mnemonic"));
    SecureString password = TRY(secret_argument(call.args, "password"));
    std::optional<std::string> path_text = TRY(call.args.optional_string("derivationPath"));

    // An absent or null derivationPath falls back to the default path.
    auto path = parse_derivation_path(path_text.value_or(std::string(default_derivation_path)));
    if (!path) return fail("Invalid derivation path: " + path.error());
    // The phrase is checked before any seed is computed, so a phrase with bad words or checksum is
    // refused here.
    if (auto valid = validate_mnemonic(phrase.view()); !valid) return fail("Invalid mnemonic: " + valid.error());
    auto signer = signer_from_phrase(phrase.view(), *path);
    if (!signer) return fail("Invalid mnemonic: " + signer.error());
    return TRY(adopt_key(call, std::move(*signer), password));
}

Result<Json> wallet_change_password(Invocation& call) {
    SecureString current_password = TRY(secret_argument(call.args, "currentPassword"));
    SecureString new_password = TRY(secret_argument(call.args, "newPassword"));
    // Decrypting with the current password is the check that it is right; a wrong one fails here
    // before anything is written, and the old sealed key is discarded rather than backed up.
    Signer signer = TRY(load_and_decrypt_signer(call.app, current_password));
    // The session is left as it is: a locked wallet stays locked, an unlocked one keeps its signer.
    TRY_VOID(replace_wallet_key(call.app, call.shared<WalletState>().keychain(), signer_key_hex(signer), new_password,
                                PreviousKey::Discard));
    return nullptr;
}

Result<Json> wallet_remove(Invocation& call) {
    WalletState& wallet = call.shared<WalletState>();
    // forget also clears locked_by_user, putting the session back to its initial state before the
    // key file and the keychain item are removed.
    wallet.forget();
    remove_wallet_key(call.app);
    forget_auto_unlock_password(wallet.keychain());
    return nullptr;
}

}  // namespace talvo::wallet
