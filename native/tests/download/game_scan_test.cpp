/*
 * Tests scan_games_in_folder. It lists entries whose names end in ".app" in any letter case,
 * directories included, and passes over other names and a bare ".app". Titles are the stems, and
 * entries come in directory-listing order. A name that is not valid UTF-8 comes back with a
 * substitute sequence in its path and the title "Unknown App". An empty folder gives an empty
 * list, and a missing one gives the system's error text.
 */
#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "support/recording_host.h"

namespace talvo {
namespace {

namespace fs = std::filesystem;

TEST(ScanGamesInFolder, ListsAppEntriesOfAnyCaseInListingOrder) {
    testing::TempDir temp;
    testing::CommandRunner runner(temp.path());
    fs::path folder = temp / "apps";
    testing::write_file(folder / "A.app", "");
    testing::write_file(folder / "b.APP", "");
    testing::write_file(folder / "c.txt", "");
    testing::write_file(folder / ".app", "");
    fs::create_directories(folder / "D.app/Contents");
    testing::write_file(folder / "\xFF.app", "");

    Json expected = Json::array();
    // The expectation is built from the same iterator, so the order checked is the listing order
    // rather than a sorted one.
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string name = entry.path().filename();
        if (name == "c.txt" || name == ".app") continue;
        bool readable = name != "\xFF.app";
        std::string path = readable ? entry.path().string() : (folder / "\xEF\xBF\xBD.app").string();
        expected.push_back(Json{{"title", readable ? entry.path().stem().string() : "Unknown App"}, {"path", path}});
    }
    auto answer = runner.call("scan_games_in_folder", Json{{"folderPath", folder.string()}});

    ASSERT_TRUE(answer.has_value()) << answer.error();
    EXPECT_EQ(answer->dump(), expected.dump());
    // The four are A.app, b.APP, the directory D.app and the unreadable name.
    EXPECT_EQ(answer->size(), 4u);
}

TEST(ScanGamesInFolder, AnswersAnEmptyListOrTheSystemsError) {
    testing::TempDir temp;
    testing::CommandRunner runner(temp.path());
    fs::create_directories(temp / "empty");
    EXPECT_EQ(*runner.call("scan_games_in_folder", Json{{"folderPath", (temp / "empty").string()}}), Json::array());
    EXPECT_EQ(runner.call("scan_games_in_folder", Json{{"folderPath", (temp / "missing").string()}}).error(),
              "No such file or directory");
}

}  // namespace
}  // namespace talvo
