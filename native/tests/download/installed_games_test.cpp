/*
 * Tests the library commands. list_installed_games answers the folders under <installRoot>/games
 * that hold more than a .download folder, sorted by name, and skips hidden folders, empty ones and
 * plain files. The library cache commands store one JSON object in a file with mode 0600; writing
 * null clears it. A write that is not an object or is too large is refused and keeps the stored
 * object, and a corrupt file reads back as null.
 */
#include <gtest/gtest.h>

#include "download/games/library_cache.h"
#include "support/recording_host.h"
#include "support/temp_dir.h"

namespace talvo {
namespace {

namespace fs = std::filesystem;

TEST(ListInstalledGames, AnswersTheFoldersThatHoldAGameSortedByName) {
    testing::TempDir temp;
    fs::path games = temp / "root/games";
    testing::write_file(games / "zeta/run", "x");
    testing::write_file(games / "alpha/data/level.pak", "x");
    // This folder holds only an unfinished download, so it is not listed.
    testing::write_file(games / "half-done/.download/1.0.part", "x");  // only an unfinished download
    fs::create_directories(games / "empty");
    testing::write_file(games / ".hidden/run", "x");
    testing::write_file(games / "notes.txt", "x");
    testing::CommandRunner runner(temp.path());

    auto listed = runner.call("list_installed_games", Json{{"installRoot", (temp / "root").string()}});
    ASSERT_TRUE(listed.has_value()) << listed.error();
    // zeta was written first, yet alpha comes first because the result is sorted.
    EXPECT_EQ(*listed, (Json{{{"folderName", "alpha"}, {"path", (games / "alpha").string()}},
                             {{"folderName", "zeta"}, {"path", (games / "zeta").string()}}}));

    // Without a root, the data folder is the base; nothing installed there yet.
    EXPECT_EQ(*runner.call("list_installed_games", Json{{"installRoot", nullptr}}), Json::array());
}

TEST(LibraryCache, KeepsTheLastDocumentUntilSignOut) {
    testing::TempDir temp;
    testing::CommandRunner runner(temp.path());
    EXPECT_EQ(*runner.call("read_library_cache"), Json(nullptr));

    Json cache{{"user", {{"id", "u1"}}}, {"games", {{{"title", "Ember"}, {"launchPath", "/g/ember/run"}}}}};
    ASSERT_TRUE(runner.call("write_library_cache", Json{{"cache", cache}}).has_value());
    EXPECT_EQ(*runner.call("read_library_cache"), cache);
    // Only the owner may read or write the cache file.
    EXPECT_EQ(testing::permissions_of(download::library_cache_file(temp.path())), 0600u);

    ASSERT_TRUE(runner.call("write_library_cache", Json{{"cache", nullptr}}).has_value());
    EXPECT_EQ(*runner.call("read_library_cache"), Json(nullptr));
}

TEST(LibraryCache, RefusesWhatIsNotASmallObjectAndKeepsThePreviousOne) {
    testing::TempDir temp;
    testing::CommandRunner runner(temp.path());
    Json kept{{"games", Json::array()}};
    ASSERT_TRUE(runner.call("write_library_cache", Json{{"cache", kept}}).has_value());
    const std::pair<Json, std::string> refused[] = {
        {Json::array({1, 2}), "The library cache must be a JSON object."},
        {"text", "The library cache must be a JSON object."},
        {Json{{"blob", std::string(download::max_library_cache_bytes, 'a')}}, "The library cache is too large."},
    };
    for (const auto& [cache, message] : refused) EXPECT_EQ(runner.call("write_library_cache", Json{{"cache", cache}}).error(), message);
    EXPECT_EQ(*runner.call("read_library_cache"), kept);

    // A corrupt file reads back as null instead of an error.
    testing::write_file(download::library_cache_file(temp.path()), "{broken");
    EXPECT_EQ(*runner.call("read_library_cache"), Json(nullptr));
}

}  // namespace
}  // namespace talvo
