#pragma once
// The user's keychain: generic password items named by service and account. The Secret Service
// (os/linux/) implements it on Linux; a macOS Keychain backend is one more implementation.
#include <optional>
#include <string>
#include <string_view>

#include "core/result.h"
#include "wallet/secure_bytes.h"

namespace talvo::os {

struct KeychainItem {
    std::string service;
    std::string account;
};

class Keychain {
public:
    virtual ~Keychain() = default;

    // Stores the secret, replacing an existing item. The error is the keychain's own text.
    [[nodiscard]] virtual Result<void> store(const KeychainItem& item, std::string_view secret) = 0;
    // The item's secret, or no value when there is no such item.
    [[nodiscard]] virtual Result<std::optional<wallet::SecureString>> read(const KeychainItem& item) = 0;
    // Deleting an item that does not exist succeeds.
    [[nodiscard]] virtual Result<void> remove(const KeychainItem& item) = 0;
};

}  // namespace talvo::os
