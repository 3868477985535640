// The program killed with SIGKILL at many points of a password change, and the key file on a full
// disk: the wallet always opens with the old or the new password, never neither, and a failed
// write says why and keeps the old key.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "support/kill_points.h"
#include "support/tmpfs_mount.h"
#include "wallet_runner.h"

namespace talvo {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string key_hex = "ac0974bec39a17e36ba4a6b4d238ff944bacb478cbed5efcae784d7bf4f2ff80";
const std::string address = "\"0xf39Fd6e51aad88F6F4ce6aB8827279cffFb92266\"";
constexpr int kill_points = 24;

// The password the key file opens with, or empty when neither does.
std::string opening_password(const fs::path& data_dir, const std::string& a, const std::string& b) {
    for (const std::string& password : {a, b}) {
        testing::WalletRunner program(data_dir, std::make_shared<testing::KeychainContents>());
        if (program.answer_text("wallet_unlock", {{"password", password}}) == address) return password;
    }
    return "";
}

TEST(KeyFileCrash, KilledAnywhereInAPasswordChangeTheWalletOpensWithTheOldOrTheNewPassword) {
    testing::TempDir temp;
    const fs::path data_dir = temp / "data";
    {
        testing::WalletRunner program(data_dir, std::make_shared<testing::KeychainContents>());
        ASSERT_EQ(program.answer_text("wallet_import_private_key", {{"keyHex", key_hex}, {"password", "first"}}), address);
    }
    auto change = [&](const std::string& from, const std::string& to) {
        return [&data_dir, from, to] {
            testing::WalletRunner program(data_dir, std::make_shared<testing::KeychainContents>());
            (void)program.call("wallet_change_password", {{"currentPassword", from}, {"newPassword", to}});
        };
    };
    const auto whole = testing::duration_in_child(change("first", "first"));

    std::string current = "first";
    int landed = 0;
    for (int point = 0; point < kill_points; ++point) {
        const std::string next = current == "first" ? "second" : "first";
        // Spread over the whole change, the last third (the write itself) twice as densely.
        const double share = point < kill_points / 2 ? 2.0 * point / kill_points : 0.66 + 0.34 * (point - kill_points / 2) * 2.0 / kill_points;
        landed += testing::kill_after(change(current, next), std::chrono::microseconds(static_cast<long>(share * whole.count())));
        const std::string opens = opening_password(data_dir, current, next);
        ASSERT_FALSE(opens.empty()) << "killed at " << share << " of the change, the wallet opens with neither password";
        current = opens;
    }
    EXPECT_GE(landed, kill_points / 4) << "most kills came after the work had finished: the kill points no longer cover it";

    // Whatever the kills left behind, the next change completes, and no temporary files pile up.
    const std::string next = current == "first" ? "second" : "first";
    testing::WalletRunner program(data_dir, std::make_shared<testing::KeychainContents>());
    ASSERT_EQ(program.answer_text("wallet_change_password", {{"currentPassword", current}, {"newPassword", next}}), "null");
    EXPECT_EQ(opening_password(data_dir, next, next), next);
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(data_dir)) ++files;
    EXPECT_LE(files, 8) << "files left in the data folder by the killed changes";
}

TEST(KeyFileFullDisk, APasswordChangeOnAFullDiskFailsWithAReasonAndKeepsTheOldKey) {
    testing::TmpfsMount disk(1 << 20);
    if (!disk.mounted()) GTEST_SKIP() << disk.why_not();
    const fs::path data_dir = disk.path() / "data";
    testing::WalletRunner program(data_dir, std::make_shared<testing::KeychainContents>());
    ASSERT_EQ(program.answer_text("wallet_import_private_key", {{"keyHex", key_hex}, {"password", "first"}}), address);
    disk.fill();

    std::string answer = program.answer_text("wallet_change_password", {{"currentPassword", "first"}, {"newPassword", "second"}});
    EXPECT_TRUE(answer.starts_with("error: ")) << answer;
    EXPECT_NE(answer.find("space"), std::string::npos) << answer;
    EXPECT_EQ(opening_password(data_dir, "first", "second"), "first");

    disk.free_filler();
    EXPECT_EQ(program.answer_text("wallet_change_password", {{"currentPassword", "first"}, {"newPassword", "second"}}), "null");
    EXPECT_EQ(opening_password(data_dir, "first", "second"), "second");
}

}  // namespace
}  // namespace talvo
