#pragma once
// An in-process keychain for tests. Its contents outlive the WalletState that uses it, so a test
// can "restart" the program (a new WalletState over the same contents) and make any operation fail.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "os/keychain.h"

namespace talvo::testing {

struct KeychainContents {
    std::map<std::pair<std::string, std::string>, std::string> items;
    std::optional<std::string> store_error;
    std::optional<std::string> read_error;
    std::optional<std::string> remove_error;
    int stores = 0;

    std::optional<std::string> wallet_password() const {
        auto it = items.find({"oru-launcher", "wallet-password"});
        if (it == items.end()) return std::nullopt;
        return it->second;
    }
};

class FakeKeychain final : public os::Keychain {
public:
    explicit FakeKeychain(std::shared_ptr<KeychainContents> contents) : contents_(std::move(contents)) {}

    Result<void> store(const os::KeychainItem& item, std::string_view secret) override {
        if (contents_->store_error) return fail(*contents_->store_error);
        ++contents_->stores;
        contents_->items[{item.service, item.account}] = std::string(secret);
        return {};
    }
    Result<std::optional<wallet::SecureString>> read(const os::KeychainItem& item) override {
        if (contents_->read_error) return fail(*contents_->read_error);
        auto it = contents_->items.find({item.service, item.account});
        if (it == contents_->items.end()) return std::optional<wallet::SecureString>{};
        return std::optional<wallet::SecureString>(wallet::SecureString(it->second));
    }
    Result<void> remove(const os::KeychainItem& item) override {
        if (contents_->remove_error) return fail(*contents_->remove_error);
        contents_->items.erase({item.service, item.account});
        return {};
    }

private:
    std::shared_ptr<KeychainContents> contents_;
};

}  // namespace talvo::testing
