#pragma once
// The real dispatcher and command table over a WalletState with a fake keychain and a
// temporary data directory.

#include <filesystem>
#include <future>
#include <memory>
#include <string>

#include "bridge/dispatcher.h"
#include "config/app_config.h"
#include "fake_keychain.h"
#include "support/recording_host.h"
#include "support/temp_dir.h"
#include "wallet/wallet_state.h"

namespace talvo::testing {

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
