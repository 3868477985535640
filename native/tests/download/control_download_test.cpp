/*
 * Tests the control_download command and DownloadManager::control, which set the ControlState seen
 * by a registered download.
 */
#include <gtest/gtest.h>

#include "download/download_manager.h"
#include "support/temp_dir.h"
#include "support/recording_host.h"

namespace talvo {
namespace {

using download::ControlState;

TEST(ControlDownload, AcceptsOnlyTheThreeExactActions) {
    testing::TempDir temp;
    testing::CommandRunner runner(temp.path());
    // Actions are matched case-sensitively, so Pause, stop and an empty action are refused with
    // their own text.
    for (const char* action : {"Pause", "stop", ""}) {
        // The action is checked before the game is looked up.
        auto answer = runner.call("control_download", Json{{"gameId", "not-downloading"}, {"action", action}});
        ASSERT_FALSE(answer.has_value());
        EXPECT_EQ(answer.error(), std::string("Unknown action: ") + action);
    }
    // A known action for a game with no running download is not an error and answers null.
    auto idle = runner.call("control_download", Json{{"gameId", "not-downloading"}, {"action", "pause"}});
    ASSERT_TRUE(idle.has_value());
    EXPECT_EQ(*idle, Json(nullptr));
}

TEST(ControlDownload, ReachesOnlyTheNewestDownloadOfAGame) {
    DownloadManager manager;
    auto older = manager.register_download("g");
    auto newer = manager.register_download("g");
    // Registering the same game twice gives two handles, and control reaches only the newer one.
    manager.control("g", ControlState::Cancelled);
    EXPECT_EQ(older->read(), ControlState::Running);
    EXPECT_EQ(newer->read(), ControlState::Cancelled);
    manager.control("g", ControlState::Running);
    EXPECT_EQ(newer->read(), ControlState::Running);

    // After remove the game has no registered download, so a later control changes nothing.
    manager.remove("g");
    manager.control("g", ControlState::Paused);
    EXPECT_EQ(newer->read(), ControlState::Running);
}

}  // namespace
}  // namespace talvo
