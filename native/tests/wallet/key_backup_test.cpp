// Dated backups of the key file before create, the imports and remove replace or delete it, and
// the wallet folder's lock that makes two programs on one data folder replace the key in turn.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <future>
#include <iterator>
#include <vector>

#include "support/lock_holder.h"
#include "wallet/key_backup.h"
#include "wallet_runner.h"

namespace talvo {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string first_key = "ac0974bec39a17e36ba4a6b4d238ff944bacb478cbed5efcae784d7bf4f2ff80";
const std::string first_address = "0xf39Fd6e51aad88F6F4ce6aB8827279cffFb92266";
const std::string reference_phrase =
    "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about";

std::string bytes_of(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class KeyBackups : public ::testing::Test {
protected:
    fs::path data_dir() const { return temporary.path() / "gg.talvo.test"; }

    // Oldest first.
    std::vector<fs::path> backups() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(data_dir()))
            if (entry.path().filename().string().starts_with("wallet-encrypted.json.backup-")) found.push_back(entry.path());
        std::sort(found.begin(), found.end());
        return found;
    }

    std::string ask(const std::string& command, Json args = Json::object()) { return app->answer_text(command, std::move(args)); }

    testing::TempDir temporary;
    std::shared_ptr<testing::KeychainContents> keychain = std::make_shared<testing::KeychainContents>();
    std::unique_ptr<testing::WalletRunner> app = std::make_unique<testing::WalletRunner>(data_dir(), keychain);
};

TEST_F(KeyBackups, CreateImportsAndRemoveKeepThePreviousKeyFileAsAPrivateBackup) {
    ASSERT_EQ(ask("wallet_import_private_key", {{"keyHex", first_key}, {"password", "pw"}}), Json(first_address).dump());
    EXPECT_TRUE(backups().empty());
    struct {
        std::string command;
        Json args;
    } replacements[] = {
        {"wallet_create", {{"password", "second"}}},
        {"wallet_import_mnemonic", {{"mnemonic", reference_phrase}, {"password", "third"}}},
        {"wallet_import_private_key", {{"keyHex", std::string(63, '0') + "1"}, {"password", "fourth"}}},
        {"wallet_remove", Json::object()},
    };
    std::vector<std::string> previous_files;
    for (const auto& [command, args] : replacements) {
        previous_files.push_back(bytes_of(app->key_file()));
        ASSERT_EQ(app->call(command, args).has_value(), true) << command;
        std::vector<fs::path> kept = backups();
        ASSERT_EQ(kept.size(), previous_files.size()) << command;
        EXPECT_EQ(bytes_of(kept.back()), previous_files.back()) << command;
        EXPECT_EQ(fs::status(kept.back()).permissions(), fs::perms::owner_read | fs::perms::owner_write) << command;
    }
    EXPECT_EQ(ask("wallet_has_wallet"), "false");

    // A backup put back in place is the old wallet again.
    fs::copy_file(backups().front(), app->key_file());
    EXPECT_EQ(ask("wallet_unlock", {{"password", "pw"}}), Json(first_address).dump());
}

TEST_F(KeyBackups, APasswordChangeMakesNoBackupOfTheFileSealedWithTheOldPassword) {
    ASSERT_EQ(ask("wallet_import_private_key", {{"keyHex", first_key}, {"password", "pw"}}), Json(first_address).dump());
    ASSERT_EQ(ask("wallet_change_password", {{"currentPassword", "pw"}, {"newPassword", "new"}}), "null");
    EXPECT_TRUE(backups().empty());
}

TEST_F(KeyBackups, OnlyTheNewestBackupsStay) {
    fs::create_directories(data_dir());
    fs::path key_file = data_dir() / "wallet-encrypted.json";
    const int replacements = static_cast<int>(wallet::kept_key_backups) + 3;
    for (int i = 0; i < replacements; ++i) {
        testing::write_file(key_file, "key " + std::to_string(i));
        ASSERT_TRUE(wallet::back_up_key_file(key_file).has_value());
    }
    std::vector<fs::path> kept = backups();
    ASSERT_EQ(kept.size(), wallet::kept_key_backups);
    for (std::size_t i = 0; i < kept.size(); ++i)
        EXPECT_EQ(bytes_of(kept[i]), "key " + std::to_string(replacements - wallet::kept_key_backups + i));
    EXPECT_EQ(bytes_of(key_file), "key " + std::to_string(replacements - 1));
}

TEST_F(KeyBackups, AnotherProgramReplacingTheKeyMakesThisOneWaitItsTurn) {
    ASSERT_EQ(ask("wallet_import_private_key", {{"keyHex", first_key}, {"password", "pw"}}), Json(first_address).dump());
    std::string before = bytes_of(app->key_file());
    auto other_program = std::make_unique<testing::LockHolder>(data_dir());

    auto import = std::async(std::launch::async, [this] {
        return ask("wallet_import_mnemonic", {{"mnemonic", reference_phrase}, {"password", "other"}});
    });
    EXPECT_EQ(import.wait_for(1s), std::future_status::timeout);
    EXPECT_EQ(bytes_of(app->key_file()), before);

    other_program->let_go();
    ASSERT_EQ(import.wait_for(30s), std::future_status::ready);
    EXPECT_EQ(import.get(), Json("0x9858EfFD232B4033E47d90003D41EC34EcaEda94").dump());
    EXPECT_NE(bytes_of(app->key_file()), before);
    EXPECT_EQ(backups().size(), 1u);
}

}  // namespace
}  // namespace talvo
