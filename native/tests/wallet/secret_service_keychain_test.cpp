// The Secret Service keychain against a real gnome-keyring daemon. The test runs itself again
// inside a private D-Bus session with a throwaway home, so it never touches the user's keyring;
// it is skipped where dbus-run-session or gnome-keyring-daemon is not installed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "os/linux/secret_service_keychain.h"
#include "wallet_runner.h"

namespace talvo {
namespace {

constexpr const char* inside_session_variable = "TALVO_TEST_PRIVATE_KEYRING";

bool program_exists(const char* name) {
    return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

// Runs this test again under dbus-run-session with HOME and the XDG directories in `home`; its
// output goes to home/output.txt.
int run_inside_private_session(const std::filesystem::path& home) {
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string h = home.string();
    std::filesystem::create_directories(home / "run");
    std::filesystem::permissions(home / "run", std::filesystem::perms::owner_all);
    std::string command = std::string("env ") + inside_session_variable + "=1 HOME=" + h + " XDG_DATA_HOME=" + h + "/data" +
                          " XDG_CONFIG_HOME=" + h + "/config XDG_RUNTIME_DIR=" + h + "/run" +
                          " dbus-run-session -- " + self + " --gtest_filter=" + test->test_suite_name() + "." + test->name() + " >" + h + "/output.txt 2>&1";
    return std::system(command.c_str());
}

// Starts the daemon's secrets component and unlocks a new login keyring with a password on stdin.
void start_unlocked_keyring() {
    FILE* daemon = ::popen("gnome-keyring-daemon --unlock --components=secrets >/dev/null", "w");
    ASSERT_NE(daemon, nullptr);
    std::fputs("keyring-password", daemon);
    ASSERT_EQ(::pclose(daemon), 0);
}

bool inside_private_session() { return std::getenv(inside_session_variable) != nullptr; }

class SecretServiceKeychainTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (inside_private_session()) {
            start_unlocked_keyring();
        } else if (!program_exists("dbus-run-session") || !program_exists("gnome-keyring-daemon")) {
            GTEST_SKIP() << "needs dbus-run-session and gnome-keyring-daemon";
        }
    }

    // Outside the private session: runs the test there and answers true (its result is this
    // test's result). Inside: answers false, and the test body runs.
    bool ran_in_private_session() {
        if (inside_private_session()) return false;
        testing::TempDir home;
        if (run_inside_private_session(home.path()) != 0) {
            std::ifstream output(home.path() / "output.txt");
            ADD_FAILURE() << "failed inside its private D-Bus session:\n" << output.rdbuf();
        }
        return true;
    }
};

std::string read_text(os::Keychain& keychain, const os::KeychainItem& item) {
    auto secret = keychain.read(item);
    if (!secret) return "error: " + secret.error();
    return *secret ? std::string((*secret)->view()) : "(none)";
}

TEST_F(SecretServiceKeychainTest, StoresReplacesReadsAndDeletesItems) {
    if (ran_in_private_session()) return;
    os::SecretServiceKeychain keychain;
    const os::KeychainItem item{"oru-launcher", "wallet-password"};
    const os::KeychainItem other{"oru-launcher", "another-account"};

    EXPECT_EQ(read_text(keychain, item), "(none)");
    ASSERT_TRUE(keychain.store(item, "first").has_value());
    ASSERT_TRUE(keychain.store(other, "other").has_value());
    EXPECT_EQ(read_text(keychain, item), "first");
    ASSERT_TRUE(keychain.store(item, "pässwörd with spaces ").has_value());
    EXPECT_EQ(read_text(keychain, item), "pässwörd with spaces ");
    EXPECT_EQ(read_text(keychain, other), "other");

    EXPECT_TRUE(keychain.remove(item).has_value());
    EXPECT_EQ(read_text(keychain, item), "(none)");
    EXPECT_TRUE(keychain.remove(item).has_value()) << "deleting a missing item succeeds";
    EXPECT_EQ(read_text(keychain, other), "other");
}

TEST_F(SecretServiceKeychainTest, RemembersTheWalletPasswordAcrossARestart) {
    if (ran_in_private_session()) return;
    testing::TempDir data;
    auto app = std::make_unique<testing::WalletRunner>(data.path(), std::make_unique<os::SecretServiceKeychain>());
    auto imported = app->call("wallet_import_private_key",
                              {{"keyHex", "ac0974bec39a17e36ba4a6b4d238ff944bacb478cbed5efcae784d7bf4f2ff80"}, {"password", "pw"}});
    ASSERT_TRUE(imported.has_value()) << imported.error();

    app = std::make_unique<testing::WalletRunner>(data.path(), std::make_unique<os::SecretServiceKeychain>());
    EXPECT_EQ(app->answer_text("wallet_try_auto_unlock"), imported->dump());
    EXPECT_EQ(app->answer_text("wallet_lock"), "null");

    app = std::make_unique<testing::WalletRunner>(data.path(), std::make_unique<os::SecretServiceKeychain>());
    EXPECT_EQ(app->answer_text("wallet_try_auto_unlock"), "null") << "locking deleted the item";
}

}  // namespace
}  // namespace talvo
