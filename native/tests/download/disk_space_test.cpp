/*
 * Tests the available_disk_space command, which answers the free bytes of the volume holding a
 * path or null, and is_path_prefix, which matches mount points against a path.
 */
#include <gtest/gtest.h>

#include "download/disk_space.h"
#include "support/temp_dir.h"
#include "support/recording_host.h"

namespace talvo {
namespace {

TEST(AvailableDiskSpace, AnswersForTheNearestExistingFolder) {
    testing::TempDir temp;
    testing::CommandRunner runner(temp.path());
    auto existing = runner.call("available_disk_space", Json{{"path", temp.path().string()}});
    // This folder does not exist, so the answer comes from its nearest existing ancestor, the
    // temporary folder itself.
    auto future_folder = runner.call("available_disk_space", Json{{"path", (temp / "not/yet/there").string()}});
    ASSERT_TRUE(existing.has_value() && future_folder.has_value());
    ASSERT_TRUE(existing->is_number_unsigned()) << existing->dump();
    ASSERT_TRUE(future_folder->is_number_unsigned()) << future_folder->dump();
    // Other programs write meanwhile: the same volume, give or take a little.
    auto difference = static_cast<long double>(existing->get<std::uint64_t>()) - future_folder->get<std::uint64_t>();
    EXPECT_LT(std::abs(difference), 256.0L * 1024 * 1024);
}

TEST(AvailableDiskSpace, IsNullWithoutAnExistingAncestor) {
    testing::TempDir temp;
    testing::CommandRunner runner(temp.path());
    // A relative path with no existing ancestor answers null rather than an error.
    auto relative = runner.call("available_disk_space", Json{{"path", "no-such-folder/below"}});
    ASSERT_TRUE(relative.has_value());
    EXPECT_EQ(*relative, Json(nullptr));
}

TEST(AvailableDiskSpace, MatchesMountPointsByWholeComponents) {
    EXPECT_TRUE(download::is_path_prefix("/", "/home/user"));
    EXPECT_TRUE(download::is_path_prefix("/mnt/data", "/mnt/data"));
    EXPECT_TRUE(download::is_path_prefix("/mnt/data", "/mnt/data/games/"));
    // Components must match whole: /mnt/data is not a prefix of /mnt/database.
    EXPECT_FALSE(download::is_path_prefix("/mnt/data", "/mnt/database"));
    EXPECT_FALSE(download::is_path_prefix("/mnt/data/games", "/mnt/data"));
}

}  // namespace
}  // namespace talvo
