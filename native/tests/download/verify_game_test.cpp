/*
 * Tests verify_game on an installation made by the InstalledGame fixture. The call reports missing
 * and changed files by relative path and the number of files checked, and it sends progress
 * through the recording host's channel.
 */
#include <gtest/gtest.h>

#include "download/support/installed_game.h"

namespace talvo {
namespace {

namespace fs = std::filesystem;

class VerifyGame : public testing::InstalledGame {
protected:
    Result<Json> verify(const std::string& game_id = "game-1") {
        // Passes the recording host's channel token as onProgress, so progress() later returns the
        // events the call sent.
        return runner.call("verify_game", {{"onProgress", testing::RecordingHost::channel_token()}, {"gameId", game_id}});
    }
};

TEST_F(VerifyGame, AnUntouchedInstallationHasNothingMissingOrChanged) {
    install();
    auto report = verify();
    ASSERT_TRUE(report.has_value()) << report.error();
    // checked counts the three recorded files, whether or not they are found intact.
    EXPECT_EQ(report->dump(), R"({"missing":[],"changed":[],"checked":3})");
    Json last = progress().back();
    EXPECT_EQ(last["status"], "verifying");
    EXPECT_EQ(last["downloaded"], 200015);
    EXPECT_EQ(last["total"], 200015);
}

TEST_F(VerifyGame, FindsAChangedAMissingAndALinkedFile) {
    install();
    // Same length, different bytes, so the change can only be found by content, not by size.
    testing::write_file(install_dir / "Game/data/level.pak", testing::patterned(200001).substr(1));  // same size, other bytes
    fs::remove(install_dir / "readme.txt");
    // A file swapped for a link is not read through: it counts as changed.
    testing::write_file(temp / "elsewhere/run", "#!/bin/sh\n");
    fs::remove(install_dir / "Game/run");
    fs::create_symlink(temp / "elsewhere/run", install_dir / "Game/run");

    auto report = verify();

    ASSERT_TRUE(report.has_value()) << report.error();
    EXPECT_EQ(report->dump(), R"({"missing":["readme.txt"],"changed":["Game/data/level.pak","Game/run"],"checked":3})");
}

TEST_F(VerifyGame, DownloadingTheSameBuildAgainRepairsTheInstallation) {
    install();
    fs::remove(install_dir / "readme.txt");

    // Downloading the installed build again restores the deleted readme.txt.
    auto repaired = runner.call("download_game", download_args());

    ASSERT_TRUE(repaired.has_value()) << repaired.error();
    EXPECT_EQ(verify()->dump(), R"({"missing":[],"changed":[],"checked":3})");
}

TEST_F(VerifyGame, AGameThisProgramDidNotInstallCannotBeVerified) {
    EXPECT_EQ(verify("game-1").error(), "This game was not installed by this program");
}

}  // namespace
}  // namespace talvo
