#pragma once
// The keychain on Linux: items in the Secret Service (GNOME Keyring, KWallet) through libsecret,
// matched by their "service" and "account" attributes. Calls block until the service answers,
// which can include the service asking the user to unlock a collection.
#include "os/keychain.h"

namespace talvo::os {

class SecretServiceKeychain final : public Keychain {
public:
    Result<void> store(const KeychainItem& item, std::string_view secret) override;
    Result<std::optional<wallet::SecureString>> read(const KeychainItem& item) override;
    Result<void> remove(const KeychainItem& item) override;
};

}  // namespace talvo::os
