/*
 * Tests where games are installed. sanitize_dir_name turns each disallowed character into a dash,
 * trims the dashes at both ends, and gives nullopt when nothing is left. InstallLayout::create
 * puts a game in <root>/games/<name>, with its partial file at .download/<version>.part. It falls
 * back to the data directory and the game id, and refuses ids and versions that would leave their
 * folder.
 */
#include <gtest/gtest.h>

#include "download/install_layout.h"

namespace talvo::download {
namespace {

struct SanitizeCase {
    const char* input;
    std::optional<std::string> expected;
};

class SanitizeDirName : public ::testing::TestWithParam<SanitizeCase> {};

TEST_P(SanitizeDirName, KeepsSafeCharactersAndTrimsDashes) {
    EXPECT_EQ(sanitize_dir_name(GetParam().input), GetParam().expected);
}

// "Space Quest!" keeps its inner dash and loses the trailing one. Dashes are never merged, as
// "a--b" shows. "../etc" becomes "---etc" and is then trimmed to "etc".
INSTANTIATE_TEST_SUITE_P(
    Table, SanitizeDirName,
    ::testing::Values(SanitizeCase{"Space Quest!", "Space-Quest"}, SanitizeCase{"a  b", "a--b"},
                      SanitizeCase{"***", std::nullopt}, SanitizeCase{"", std::nullopt},
                      SanitizeCase{"--x_y--", "x_y"},
                      // One dash per character, also for a two-byte and a four-byte one.
                      SanitizeCase{"K\xC3\xB6nig\xF0\x9F\x8E\xAE" "2", "K-nig-2"},
                      SanitizeCase{"../etc", "etc"}));

const std::filesystem::path data_dir = "/data/talvo";

TEST(InstallLayout, PlacesTheGameUnderGamesWithThePartialFileInDownload) {
    auto layout = InstallLayout::create("/mnt/games lib", data_dir, "Space Quest!", "g1", "1.2.0");
    ASSERT_TRUE(layout.has_value()) << layout.error();
    EXPECT_EQ(layout->install_dir, "/mnt/games lib/games/Space-Quest");
    EXPECT_EQ(layout->download_dir, "/mnt/games lib/games/Space-Quest/.download");
    EXPECT_EQ(layout->partial_file, "/mnt/games lib/games/Space-Quest/.download/1.2.0.part");
}

TEST(InstallLayout, FallsBackToTheDataDirectoryAndTheGameId) {
    // All four combinations, with no root or a blank one and no folder name or one that sanitizes
    // to nothing, fall back to the same path.
    for (std::optional<std::string> root : {std::optional<std::string>{}, std::optional<std::string>("   ")}) {
        for (std::optional<std::string> folder : {std::optional<std::string>{}, std::optional<std::string>("***")}) {
            auto layout = InstallLayout::create(root, data_dir, folder, "game-7", "1");
            ASSERT_TRUE(layout.has_value());
            EXPECT_EQ(layout->install_dir, "/data/talvo/games/game-7");
        }
    }
}

TEST(InstallLayout, RefusesIdsAndVersionsThatWouldLeaveTheirFolder) {
    // With no folder name the game id becomes the folder itself, so these ids are refused.
    for (const char* game_id : {"..", ".", "a/b", "/abs", ""})
        EXPECT_FALSE(InstallLayout::create(std::nullopt, data_dir, std::nullopt, game_id, "1").has_value()) << game_id;
    for (const char* version : {"..", "../../x", "1/2"})
        EXPECT_FALSE(InstallLayout::create(std::nullopt, data_dir, "Game", "g", version).has_value()) << version;
    // A usable folder name makes the game id's form irrelevant.
    EXPECT_TRUE(InstallLayout::create(std::nullopt, data_dir, "Game", "a/b", "1").has_value());
}

}  // namespace
}  // namespace talvo::download
