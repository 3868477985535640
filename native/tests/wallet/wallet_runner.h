#pragma once
// The real dispatcher and command table over a WalletState with a fake keychain and a
// temporary data directory.
#include <unistd.h>

#include <filesystem>
#include <future>
#include <memory>
#include <string>

#include "bridge/dispatcher.h"
#include "config/app_config.h"
#include "fake_keychain.h"
#include "support/recording_host.h"
#include "wallet/wallet_state.h"

namespace talvo::testing {

// A fresh directory below the system's temporary directory, removed with its contents at the end.
class TemporaryDirectory {
public:
    TemporaryDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "wallet-test-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TemporaryDirectory() {
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// One run of the program: a new WalletState (locked) over the given data directory and keychain.
class WalletRunner {
public:
    WalletRunner(std::filesystem::path data_dir, std::shared_ptr<KeychainContents> contents)
        : WalletRunner(std::move(data_dir), std::make_unique<FakeKeychain>(contents)) {
        keychain = std::move(contents);
    }
    WalletRunner(std::filesystem::path data_dir, std::unique_ptr<os::Keychain> system_keychain) : host(std::move(data_dir)) {
        state.add(std::make_shared<WalletState>(std::move(system_keychain)));
        dispatcher = std::make_unique<Dispatcher>(host, state, PermissionSet::from_json(AppConfig::current().permissions), pool);
    }

    Result<Json> call(const std::string& command, Json args = Json::object()) {
        std::promise<Result<Json>> answer;
        auto future = answer.get_future();
        dispatcher->dispatch(command, std::move(args), [&answer](Result<Json> result) { answer.set_value(std::move(result)); });
        return future.get();
    }

    // The answer's value, or the error text: one string to compare either way.
    std::string answer_text(const std::string& command, Json args = Json::object()) {
        auto answer = call(command, std::move(args));
        return answer ? answer->dump() : "error: " + answer.error();
    }

    std::filesystem::path key_file() const { return host.app_data_dir() / "wallet-encrypted.json"; }

    RecordingHost host;
    std::shared_ptr<KeychainContents> keychain;  // the fake's contents; null over a real keychain
    StateRegistry state;
    ThreadPool pool{1};
    std::unique_ptr<Dispatcher> dispatcher;
};

}  // namespace talvo::testing
