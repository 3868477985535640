// Unlocking, locking and asking about the session.
#include "wallet/auto_unlock.h"
#include "wallet/key_file.h"
#include "wallet/secret_argument.h"
#include "wallet/wallet_commands.h"
#include "wallet/wallet_state.h"

namespace talvo::wallet {

namespace {

Json optional_text(const std::optional<std::string>& text) { return text ? Json(*text) : Json(nullptr); }

}  // namespace

Result<Json> wallet_unlock(Invocation& call) {
    SecureString password = TRY(secret_argument(call.args, "password"));
    Signer signer = TRY(load_and_decrypt_signer(call.app, password));
    std::string address = signer.address().checksummed();
    WalletState& wallet = call.shared<WalletState>();
    wallet.unlock_with(std::move(signer));
    // The session stays unlocked even when the keychain refuses the password.
    TRY_VOID(save_auto_unlock_password(wallet.keychain(), password));
    return address;
}

Result<Json> wallet_try_auto_unlock(Invocation& call) {
    WalletState& wallet = call.shared<WalletState>();
    if (wallet.locked_by_user()) return nullptr;
    std::optional<SecureString> password = read_auto_unlock_password(wallet.keychain());
    if (!password) return nullptr;
    // Any failure (no file, a changed password, a damaged file) answers null and keeps the item.
    auto signer = load_and_decrypt_signer(call.app, *password);
    if (!signer) return nullptr;
    std::string address = signer->address().checksummed();
    if (!wallet.auto_unlock_with(std::move(*signer))) return nullptr;
    return address;
}

Result<Json> wallet_lock(Invocation& call) {
    WalletState& wallet = call.shared<WalletState>();
    wallet.lock_by_user();
    forget_auto_unlock_password(wallet.keychain());
    return nullptr;
}

Result<Json> wallet_is_unlocked(Invocation& call) { return call.shared<WalletState>().is_unlocked(); }

Result<Json> wallet_get_address(Invocation& call) { return optional_text(call.shared<WalletState>().address()); }

}  // namespace talvo::wallet
