// The wallet commands through the real dispatcher: the session's states and what each command
// leaves on disk and in the keychain.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "file_size_limit.h"
#include "wallet/bip39_english.h"
#include "wallet_runner.h"

namespace talvo {
namespace {

// A fixed key and the checksummed address it must import to.
const std::string hardhat_key = "ac0974bec39a17e36ba4a6b4d238ff944bacb478cbed5efcae784d7bf4f2ff80";
const std::string hardhat_address = "0xf39Fd6e51aad88F6F4ce6aB8827279cffFb92266";
// The twelve-word reference phrase and the address it gives on the default path.
const std::string reference_phrase =
    "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about";
const std::string reference_address = "0x9858EfFD232B4033E47d90003D41EC34EcaEda94";

// Answers are JSON text, so a string answer is compared in quoted form: an address a becomes "a"
// with its quotes.
std::string as_json(const std::string& text) { return Json(text).dump(); }
const std::string null_answer = "null";

// Only app is replaced on restart. The temporary directory and the shared keychain survive it, as
// a disk and an OS keychain would.
class WalletCommands : public ::testing::Test {
protected:
    // A new process over the same data directory and keychain.
    void restart() { app = std::make_unique<testing::WalletRunner>(data_dir(), keychain); }
    std::filesystem::path data_dir() const { return temporary.path() / "gg.talvo.test"; }

    // Reads the file the runner names as the key file. A missing file reads as empty text.
    std::string key_file_bytes() const {
        std::ifstream file(app->key_file(), std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
    // Failed commands answer text beginning "error: ", so errors and results compare the same way.
    std::string ask(const std::string& command, Json args = Json::object()) { return app->answer_text(command, std::move(args)); }
    std::string import_key(const std::string& key_hex, const std::string& password) {
        return ask("wallet_import_private_key", {{"keyHex", key_hex}, {"password", password}});
    }

    testing::TempDir temporary;
    // Shared with every runner, so a test can edit items, inject read, store and remove errors,
    // and count stores.
    std::shared_ptr<testing::KeychainContents> keychain = std::make_shared<testing::KeychainContents>();
    // Declared after temporary and keychain, which it uses, because members are initialized in
    // declaration order.
    std::unique_ptr<testing::WalletRunner> app = std::make_unique<testing::WalletRunner>(data_dir(), keychain);
};

// With no wallet, queries answer false or null, lock and remove succeed, and only unlock and
// change password fail, with the no-wallet text.
TEST_F(WalletCommands, AFreshInstallationHasNoWalletAndNothingFails) {
    EXPECT_EQ(ask("wallet_has_wallet"), "false");
    EXPECT_EQ(ask("wallet_get_address"), null_answer);
    EXPECT_EQ(ask("wallet_try_auto_unlock"), null_answer);
    EXPECT_EQ(ask("wallet_is_unlocked"), "false");
    EXPECT_EQ(ask("wallet_unlock", {{"password", "pw"}}), "error: No wallet found. Please set up a wallet first.");
    EXPECT_EQ(ask("wallet_change_password", {{"currentPassword", "a"}, {"newPassword", "b"}}),
              "error: No wallet found. Please set up a wallet first.");
    EXPECT_EQ(ask("wallet_lock", {{"apiKey", "ignored"}}), null_answer);
    EXPECT_EQ(ask("wallet_remove"), null_answer);
    EXPECT_EQ(ask("wallet_has_wallet"), "false");
}

TEST_F(WalletCommands, CreateAnswersAnAddressAndATwelveWordPhraseThatImportsBack) {
    auto created = app->call("wallet_create", {{"password", "pw"}});
    ASSERT_TRUE(created.has_value()) << created.error();
    // The address is the first member of the answer.
    ASSERT_EQ(created->begin().key(), "address");
    std::string address = (*created)["address"];
    std::string phrase = (*created)["mnemonic"];

    std::istringstream words(phrase);
    int count = 0;
    // Every space-separated word must be a list word. With the double-space check below, this
    // proves twelve words with single spaces.
    for (std::string word; words >> word; ++count) EXPECT_TRUE(wallet::bip39_english_index(word)) << word;
    EXPECT_EQ(count, 12);
    EXPECT_EQ(phrase.find("  "), std::string::npos);

    EXPECT_EQ(ask("wallet_is_unlocked"), "true");
    EXPECT_EQ(ask("wallet_get_address"), as_json(address));
    EXPECT_EQ(ask("wallet_has_wallet"), "true");
    // Creating a wallet also stores its password in the keychain.
    EXPECT_EQ(keychain->wallet_password(), "pw");

    restart();
    // A different password still gives the same address, because the phrase alone fixes the key
    // and the password only seals the file.
    EXPECT_EQ(ask("wallet_import_mnemonic", {{"mnemonic", phrase}, {"password", "other"}}), as_json(address));
}

TEST_F(WalletCommands, LockKeepsAutoUnlockOffUntilASuccessfulUnlock) {
    ASSERT_EQ(import_key(hardhat_key, "pw"), as_json(hardhat_address));
    // Lock ends the session and deletes the remembered password, but the wallet file stays.
    EXPECT_EQ(ask("wallet_lock"), null_answer);
    EXPECT_EQ(ask("wallet_is_unlocked"), "false");
    EXPECT_EQ(ask("wallet_get_address"), null_answer);
    EXPECT_EQ(keychain->wallet_password(), std::nullopt);
    EXPECT_EQ(ask("wallet_has_wallet"), "true");

    // Even with the item back in the keychain, the user's lock wins within this run.
    keychain->items[{"oru-launcher", "wallet-password"}] = "pw";
    EXPECT_EQ(ask("wallet_try_auto_unlock"), null_answer);
    EXPECT_EQ(ask("wallet_unlock", {{"password", "wrong"}}), "error: Incorrect password.");
    EXPECT_EQ(ask("wallet_try_auto_unlock"), null_answer);

    // Emptied so that the password seen afterwards can only have come from the successful unlock's
    // own store.
    keychain->items.clear();
    EXPECT_EQ(ask("wallet_unlock", {{"password", "pw"}}), as_json(hardhat_address));
    EXPECT_EQ(keychain->wallet_password(), "pw");
    EXPECT_EQ(ask("wallet_try_auto_unlock"), as_json(hardhat_address));
}

TEST_F(WalletCommands, AutoUnlockAfterARestartUsesTheRememberedPassword) {
    ASSERT_EQ(import_key(hardhat_key, "pw"), as_json(hardhat_address));
    restart();
    // A restart starts locked. Only auto-unlock, reading the keychain, opens the session.
    EXPECT_EQ(ask("wallet_is_unlocked"), "false");
    EXPECT_EQ(ask("wallet_try_auto_unlock"), as_json(hardhat_address));
    EXPECT_EQ(ask("wallet_get_address"), as_json(hardhat_address));

    // A remembered password that no longer opens the file: null, and the item stays.
    restart();
    // A remembered password that no longer opens the file answers null, and the item is left in
    // place.
    keychain->items[{"oru-launcher", "wallet-password"}] = "stale";
    EXPECT_EQ(ask("wallet_try_auto_unlock"), null_answer);
    EXPECT_EQ(keychain->wallet_password(), "stale");

    // A keychain read error is also answered as null rather than as an error.
    keychain->read_error = "The keychain is locked";
    EXPECT_EQ(ask("wallet_try_auto_unlock"), null_answer);
}

TEST_F(WalletCommands, ChangePasswordReSealsTheFileAndLeavesTheSessionAlone) {
    ASSERT_EQ(import_key(hardhat_key, "old"), as_json(hardhat_address));
    std::string before = key_file_bytes();
    // A wrong current password must leave the file byte for byte unchanged.
    EXPECT_EQ(ask("wallet_change_password", {{"currentPassword", "wrong"}, {"newPassword", "new"}}), "error: Incorrect password.");
    EXPECT_EQ(key_file_bytes(), before);

    // A successful change keeps the session open and updates the remembered password.
    EXPECT_EQ(ask("wallet_change_password", {{"currentPassword", "old"}, {"newPassword", "new"}}), null_answer);
    EXPECT_EQ(ask("wallet_get_address"), as_json(hardhat_address));
    EXPECT_EQ(keychain->wallet_password(), "new");

    ASSERT_EQ(ask("wallet_lock"), null_answer);
    // The change works while locked, because it needs only the current password. It leaves the
    // session locked and the user's lock in force.
    EXPECT_EQ(ask("wallet_change_password", {{"currentPassword", "new"}, {"newPassword", "newer"}}), null_answer);
    EXPECT_EQ(ask("wallet_is_unlocked"), "false");
    EXPECT_EQ(ask("wallet_try_auto_unlock"), null_answer) << "still locked by the user";
    EXPECT_EQ(ask("wallet_unlock", {{"password", "new"}}), "error: Incorrect password.");
    EXPECT_EQ(ask("wallet_unlock", {{"password", "newer"}}), as_json(hardhat_address));
}

TEST_F(WalletCommands, ImportPrivateKeyAcceptsTheUsualSpellingsOfOneKey) {
    // Bare, 0x-prefixed and uppercase spellings must all give the same address.
    for (const std::string& spelling : {hardhat_key, "0x" + hardhat_key, std::string("0xAC0974BEC39A17E36BA4A6B4D238FF944BACB478CBED5EFCAE784D7BF4F2FF80")})
        EXPECT_EQ(import_key(spelling, "pw"), as_json(hardhat_address)) << spelling;
}

TEST_F(WalletCommands, RefusedImportsChangeNothing) {
    // The wallet is imported and then locked. A refused import that slipped through would unlock
    // the session, rewrite the file or add a keychain store, and the checks after the loop look
    // for all three.
    ASSERT_EQ(import_key(hardhat_key, "pw"), as_json(hardhat_address));
    ASSERT_EQ(ask("wallet_lock"), null_answer);
    std::string before = key_file_bytes();
    struct {
        const char* command;
        Json args;
        std::string error;
    } cases[] = {
        {"wallet_import_private_key", {{"keyHex", "0x1234"}, {"password", "x"}}, "error: Invalid private key: expected 32 bytes, got 2"},
        {"wallet_import_private_key", {{"keyHex", "0xzz"}, {"password", "x"}}, "error: Invalid private key: Invalid character 'z' at position 0"},
        {"wallet_import_private_key", {{"keyHex", std::string(64, '0')}, {"password", "x"}},
         "error: Invalid private key: the scalar is zero or not below the curve order"},
        {"wallet_import_mnemonic", {{"mnemonic", reference_phrase + " "}, {"password", "x"}}, "error: Invalid mnemonic: unknown word (word 13)"},
        {"wallet_import_mnemonic", {{"mnemonic", "Abandon" + reference_phrase.substr(7)}, {"password", "x"}},
         "error: Invalid mnemonic: unknown word (word 1)"},
        {"wallet_import_mnemonic", {{"mnemonic", reference_phrase.substr(8)}, {"password", "x"}},
         "error: Invalid mnemonic: invalid word count: 11 (must be 12, 15, 18, 21 or 24)"},
        // The path is checked before the phrase.
        {"wallet_import_mnemonic", {{"mnemonic", "not a phrase"}, {"password", "x"}, {"derivationPath", "m/44'/x"}},
         "error: Invalid derivation path: invalid index `x`"},
        {"wallet_import_mnemonic", {{"mnemonic", reference_phrase}, {"password", "x"}, {"derivationPath", 5}},
         "error: invalid args `derivationPath` for command `wallet_import_mnemonic`: invalid type: number, expected a string"},
        {"wallet_import_mnemonic", {{"password", "x"}},
         "error: invalid args `mnemonic` for command `wallet_import_mnemonic`: command wallet_import_mnemonic missing required key mnemonic"},
    };
    for (const auto& c : cases) EXPECT_EQ(ask(c.command, c.args), c.error) << c.args.dump();
    EXPECT_EQ(key_file_bytes(), before);
    EXPECT_EQ(ask("wallet_is_unlocked"), "false");
    // One store, from the first import: none of the refused cases reached the keychain.
    EXPECT_EQ(keychain->stores, 1);
}

TEST_F(WalletCommands, ImportMnemonicFollowsTheDerivationPath) {
    const Json phrase_and_password = {{"mnemonic", reference_phrase}, {"password", "pw"}};
    auto with_path = [&](Json path) {
        Json args = phrase_and_password;
        args["derivationPath"] = std::move(path);
        return args;
    };
    EXPECT_EQ(ask("wallet_import_mnemonic", phrase_and_password), as_json(reference_address));
    // A null derivationPath is treated like an absent one and gives the default path's address.
    EXPECT_EQ(ask("wallet_import_mnemonic", with_path(nullptr)), as_json(reference_address));
    EXPECT_EQ(ask("wallet_import_mnemonic", with_path("m/44h/60h/0h/0/0")), as_json(reference_address));
    // Each import replaces the wallet, so the last one, at index 1, decides the current address.
    EXPECT_EQ(ask("wallet_import_mnemonic", with_path("m/44'/60'/0'/0/1")), as_json("0x6Fac4D18c912343BF86fa7049364Dd4E424Ab9C0"));
    EXPECT_EQ(ask("wallet_get_address"), as_json("0x6Fac4D18c912343BF86fa7049364Dd4E424Ab9C0"));
}

TEST_F(WalletCommands, RemoveForgetsKeyFileKeychainItemAndSession) {
    ASSERT_EQ(import_key(hardhat_key, "pw"), as_json(hardhat_address));
    ASSERT_EQ(ask("wallet_lock"), null_answer);
    // A second import after a lock, so remove acts on a wallet that was brought back by importing.
    ASSERT_EQ(import_key(hardhat_key, "pw"), as_json(hardhat_address));
    EXPECT_EQ(ask("wallet_remove"), null_answer);
    EXPECT_EQ(ask("wallet_has_wallet"), "false");
    EXPECT_EQ(ask("wallet_is_unlocked"), "false");
    EXPECT_EQ(keychain->wallet_password(), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(app->key_file()));

    // Remove and lock both still answer null when the keychain cannot delete.
    keychain->remove_error = "The keychain is unavailable";
    EXPECT_EQ(ask("wallet_remove"), null_answer);
    EXPECT_EQ(ask("wallet_lock"), null_answer);
}

TEST_F(WalletCommands, UnlockStaysUnlockedWhenTheKeychainRefusesThePassword) {
    ASSERT_EQ(import_key(hardhat_key, "pw"), as_json(hardhat_address));
    restart();
    // The password opens the file, but storing it fails. The error is answered, yet the session is
    // left unlocked.
    keychain->store_error = "The keychain refused";
    EXPECT_EQ(ask("wallet_unlock", {{"password", "pw"}}), "error: The keychain refused");
    EXPECT_EQ(ask("wallet_get_address"), as_json(hardhat_address));
}

// Storing the remembered password comes before the key file is replaced: a keychain that refuses
// leaves the previous wallet's file, session and phrase-less state exactly as they were.
TEST_F(WalletCommands, AKeychainFailureDuringCreateOrImportLeavesTheOldWalletInPlace) {
    // Every attempt below must answer the keychain's own text verbatim.
    ASSERT_EQ(import_key(hardhat_key, "pw"), as_json(hardhat_address));
    std::string before = key_file_bytes();
    keychain->store_error = "The keychain refused";
    struct {
        std::string command;
        Json args;
    } attempts[] = {
        {"wallet_create", {{"password", "new"}}},
        {"wallet_import_private_key", {{"keyHex", std::string(63, '0') + "1"}, {"password", "new"}}},
        {"wallet_import_mnemonic", {{"mnemonic", reference_phrase}, {"password", "new"}}},
        {"wallet_change_password", {{"currentPassword", "pw"}, {"newPassword", "new"}}},
    };
    // After each refused attempt, the file bytes and the session's address must both be unchanged.
    for (const auto& [command, args] : attempts) {
        EXPECT_EQ(ask(command, args), "error: The keychain refused") << command;
        EXPECT_EQ(key_file_bytes(), before) << command;
        EXPECT_EQ(ask("wallet_get_address"), as_json(hardhat_address)) << command;
    }
    // With the error cleared, a restart auto-unlocks with "pw": none of the refused stores
    // replaced the remembered password.
    keychain->store_error.reset();
    restart();
    EXPECT_EQ(ask("wallet_try_auto_unlock"), as_json(hardhat_address));
}

TEST_F(WalletCommands, AKeyFileThatCannotBeWrittenPutsThePreviousKeychainItemBack) {
    ASSERT_EQ(import_key(hardhat_key, "pw"), as_json(hardhat_address));
    std::string before = key_file_bytes();
    std::string answer = [&] {
        // The keychain store succeeds first. The 100-byte cap then makes the key file write fail.
        testing::ScopedFileSizeLimit limit(100);
        return ask("wallet_create", {{"password", "new"}});
    }();
    EXPECT_EQ(answer, "error: File too large");
    EXPECT_EQ(key_file_bytes(), before);
    // The failed write puts the earlier remembered password back, and the session keeps the old
    // wallet.
    EXPECT_EQ(keychain->wallet_password(), "pw");
    EXPECT_EQ(ask("wallet_get_address"), as_json(hardhat_address));
}

}  // namespace
}  // namespace talvo
