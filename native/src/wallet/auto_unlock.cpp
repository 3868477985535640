/*
 * Reads, stores and deletes the single keychain item holding the auto-unlock password. Every call
 * goes through auto_unlock_item, so all three name the same item.
 */
#include "wallet/auto_unlock.h"

namespace talvo::wallet {

const os::KeychainItem& auto_unlock_item() {
    // A function-local static, built on first use and shared by every caller.
    static const os::KeychainItem item{"oru-launcher", "wallet-password"};
    return item;
}

std::optional<SecureString> read_auto_unlock_password(os::Keychain& keychain) {
    auto password = keychain.read(auto_unlock_item());
    if (!password) return std::nullopt;
    return std::move(*password);
}

Result<void> save_auto_unlock_password(os::Keychain& keychain, const SecureString& password) {
    return keychain.store(auto_unlock_item(), password.view());
}

void forget_auto_unlock_password(os::Keychain& keychain) { (void)keychain.remove(auto_unlock_item()); }

}  // namespace talvo::wallet
