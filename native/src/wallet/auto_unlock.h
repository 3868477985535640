#pragma once
// The keychain item that remembers the wallet password for unlocking at start-up: service
// "oru-launcher", account "wallet-password", the password's UTF-8 bytes as its secret.
#include <optional>

#include "os/keychain.h"
#include "wallet/secure_bytes.h"

namespace talvo::wallet {

const os::KeychainItem& auto_unlock_item();

// The remembered password; no value when there is no item or the keychain fails in any way.
std::optional<SecureString> read_auto_unlock_password(os::Keychain& keychain);

// Stores (or replaces) the remembered password. The error is the keychain's text.
[[nodiscard]] Result<void> save_auto_unlock_password(os::Keychain& keychain, const SecureString& password);

// Deletes the item; every keychain error is ignored (auto-unlock simply stays off or on).
void forget_auto_unlock_password(os::Keychain& keychain);

}  // namespace talvo::wallet
