/*
 * Tests the uninstall_game and installed_game_size calls on a game put in place by the
 * InstalledGame fixture. Removal answers the bytes freed and then forgets the game. Ids that name
 * folders, a recorded folder swapped for a link, a running game and a game locked by a download
 * elsewhere are all refused. Measuring the size agrees with what removal frees and does not count
 * what links point to.
 */
#include <gtest/gtest.h>

#include "download/games/running_games.h"
#include "download/support/installed_game.h"
#include "support/lock_holder.h"

namespace talvo {
namespace {

namespace fs = std::filesystem;

class UninstallGame : public testing::InstalledGame {
protected:
    // Sends the call through the fixture's runner with the id as gameId; the answer is either the
    // freed byte count or an error.
    Result<Json> uninstall(const std::string& game_id) { return runner.call("uninstall_game", {{"gameId", game_id}}); }
};

TEST_F(UninstallGame, RemovesTheInstallFolderWithItsPartialDownloadAndAnswersTheBytesFreed) {
    install();
    testing::write_file(install_dir / ".download/2.part", std::string(1000, 'p'));

    auto freed = uninstall("game-1");

    ASSERT_TRUE(freed.has_value()) << freed.error();
    // The three installed files' 200015 bytes plus the 1000-byte partial download: the part file
    // under .download counts toward what is freed.
    EXPECT_EQ(freed->get<std::uint64_t>(), 10u + 200000u + 5u + 1000u);
    EXPECT_FALSE(fs::exists(install_dir));
    // A second removal shows that the game's record is gone, not only its folder.
    EXPECT_EQ(uninstall("game-1").error(), "This game was not installed by this program");
}

TEST_F(UninstallGame, OnlyAGameThisProgramInstalledCanBeRemoved) {
    install();
    const fs::path elsewhere = temp / "elsewhere";
    testing::write_file(elsewhere / "keep.txt", "mine");
    // Ids that try to name a folder rather than a game.
    const std::string hostile_ids[] = {"../games/Space-Game", "Space-Game", install_dir.string(), elsewhere.string(), "..", "", "game-1/.."};
    for (const std::string& hostile : hostile_ids) {
        SCOPED_TRACE(hostile);
        auto refused = uninstall(hostile);
        ASSERT_FALSE(refused.has_value());
        EXPECT_EQ(refused.error(), "This game was not installed by this program");
    }
    EXPECT_EQ(testing::read_file(install_dir / "readme.txt"), "hello");
    EXPECT_EQ(testing::read_file(elsewhere / "keep.txt"), "mine");
}

TEST_F(UninstallGame, AnInstallFolderReplacedByALinkToElsewhereIsNotFollowed) {
    install();
    const fs::path elsewhere = temp / "elsewhere";
    testing::write_file(elsewhere / "keep.txt", "mine");
    fs::remove_all(install_dir);
    // The recorded path is now a link to a folder outside, which removal must refuse rather than
    // delete through.
    fs::create_directory_symlink(elsewhere, install_dir);

    auto refused = uninstall("game-1");

    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error(), "The install folder is no longer where it was installed");
    EXPECT_EQ(testing::read_file(elsewhere / "keep.txt"), "mine");
    EXPECT_TRUE(fs::is_symlink(install_dir));
}

TEST_F(UninstallGame, ALinkInsideTheGameIsRemovedButNotWhatItPointsTo) {
    install();
    const fs::path elsewhere = temp / "elsewhere";
    testing::write_file(elsewhere / "keep.txt", "mine");
    fs::create_directory_symlink(elsewhere, install_dir / "Game/outside");

    auto freed = uninstall("game-1");

    ASSERT_TRUE(freed.has_value()) << freed.error();
    // symlink_status also sees a dangling link, so this shows the link itself is gone while its
    // target survives.
    EXPECT_FALSE(fs::exists(fs::symlink_status(install_dir)));
    EXPECT_EQ(testing::read_file(elsewhere / "keep.txt"), "mine");
}

TEST_F(UninstallGame, IsRefusedWhileTheGameRunsOrDownloads) {
    install();
    runner.state.get<download::RunningGames>().started("game-1");
    EXPECT_EQ(uninstall("game-1").error(), "The game is running");
    runner.state.get<download::RunningGames>().ended("game-1");
    {
        // A download of the game in another program on the same data folder.
        testing::LockHolder other_program(install_dir / ".download");
        EXPECT_EQ(uninstall("game-1").error(), "The game is downloading");
    }
    EXPECT_EQ(testing::read_file(install_dir / "readme.txt"), "hello");
    // Once the game neither runs nor is locked, the same call succeeds.
    EXPECT_TRUE(uninstall("game-1").has_value());
}

TEST_F(UninstallGame, AFolderAlreadyDeletedByHandFreesNothingAndForgetsTheGame) {
    install();
    fs::remove_all(install_dir);
    // A missing folder frees 0 bytes and still succeeds, and the second call shows the record was
    // dropped.
    EXPECT_EQ(uninstall("game-1").value(), Json(0));
    EXPECT_FALSE(uninstall("game-1").has_value());
}

class InstalledGameSize : public testing::InstalledGame {
protected:
    Result<Json> size_of(const std::string& game_id) { return runner.call("installed_game_size", {{"gameId", game_id}}); }
    std::uint64_t uninstall_answer() { return runner.call("uninstall_game", {{"gameId", "game-1"}}).value().get<std::uint64_t>(); }
};

TEST_F(InstalledGameSize, MeasuresTheRecordedFolderWithoutFollowingLinks) {
    install();
    testing::write_file(install_dir / ".download/2.part", std::string(1000, 'p'));
    testing::write_file(temp / "elsewhere/big.bin", std::string(50000, 'b'));
    fs::create_directory_symlink(temp / "elsewhere", install_dir / "Game/outside");
    // A linked folder and a linked 50000-byte file both sit inside, and neither target's bytes may
    // be counted.
    fs::create_symlink(temp / "elsewhere/big.bin", install_dir / "big-link.bin");

    auto size = size_of("game-1");

    ASSERT_TRUE(size.has_value()) << size.error();
    EXPECT_EQ(size->get<std::uint64_t>(), 10u + 200000u + 5u + 1000u);
    // Measured before removal, the size must equal what uninstall_game then reports freeing.
    EXPECT_EQ(size->get<std::uint64_t>(), uninstall_answer());
}

TEST_F(InstalledGameSize, RefusesAGameNotInstalledByTheProgramAndAFolderSwappedForALink) {
    install();
    testing::write_file(temp / "elsewhere/big.bin", std::string(50000, 'b'));
    for (const std::string& hostile : std::vector<std::string>{"Space-Game", install_dir.string(), "../library", ""}) {
        SCOPED_TRACE(hostile);
        EXPECT_EQ(size_of(hostile).error(), "This game was not installed by this program");
    }
    fs::remove_all(install_dir);
    fs::create_directory_symlink(temp / "elsewhere", install_dir);
    // Unlike removal, which refuses a swapped folder, measuring one answers 0 rather than an
    // error.
    EXPECT_EQ(size_of("game-1").value(), Json(0));
}

}  // namespace
}  // namespace talvo
