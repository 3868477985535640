/*
 * Tests the launch_game command through a CommandRunner over a temporary folder. The command
 * answers null at once, runs the program in the background, and later reports one
 * "game-session-ended" event through the recording host when a gameId was given. Each test writes
 * a shell script as the game, calls the command, and waits for background work to finish. Only
 * then does it inspect the host's events and the files the script left behind. Cases cover the
 * session's timing and payload, a missing gameId, an AppDir folder, and paths that cannot start.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>

#include "support/temp_dir.h"
#include "support/recording_host.h"

namespace talvo {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Wall-clock milliseconds since the epoch, the same scale the test compares the session's
// startedAt against.
std::uint64_t now_ms() {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count());
}

class LaunchGame : public ::testing::Test {
protected:
    fs::path write_program(const fs::path& path, const std::string& body) {
        testing::write_file(path, "#!/bin/sh\n" + body);
        // The owner execute bit is what lets the script start; a file without it is refused with
        // "Permission denied", as FailsWithoutStartingAnything shows.
        fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
        return path;
    }

    testing::TempDir temp;
    // temp is declared before runner, so the folder exists by the time runner is built from its
    // path.
    testing::CommandRunner runner{temp.path()};
};

TEST_F(LaunchGame, ReportsThePlaySessionWhenTheGameEnds) {
    fs::path game = write_program(temp / "Game/run", "pwd > started-in.txt\nsleep 2\n");
    std::uint64_t before = now_ms();

    auto answer = runner.call("launch_game", Json{{"path", game.string()}, {"gameId", "g-9"}});

    ASSERT_TRUE(answer.has_value()) << answer.error();
    EXPECT_EQ(*answer, Json(nullptr));
    // Events must stay empty here because the script sleeps 2 seconds before it ends.
    EXPECT_TRUE(runner.host.events().empty());  // answered at once, not when the game ends
    ASSERT_TRUE(runner.host.wait_for_background(20s));
    auto events = runner.host.events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].key, "game-session-ended");
    const Json& session = events[0].payload;
    // Checks key order too: gameId must be the first key of the payload, not only present.
    EXPECT_EQ(session.begin().key(), "gameId");
    EXPECT_EQ(session["gameId"], "g-9");
    // startedAt must fall within 2000 ms after the test's own clock reading; e.g. before = 1000
    // accepts any start from 1000 to 3000.
    EXPECT_GE(session["startedAt"].get<std::uint64_t>(), before);
    EXPECT_LE(session["startedAt"].get<std::uint64_t>(), before + 2000);
    // Whole seconds, matching the script's "sleep 2".
    EXPECT_EQ(session["seconds"], 2);
    EXPECT_EQ(session.size(), 3u);
    // pwd reports the game's own folder, so the program is started with its containing directory
    // as the working directory.
    EXPECT_EQ(testing::read_file(temp / "Game/started-in.txt"), (temp / "Game").string() + "\n");
}

TEST_F(LaunchGame, SendsNoEventWithoutAGameId) {
    fs::path game = write_program(temp / "run", "exit 0\n");
    // A null gameId and a missing gameId both still launch successfully; only the event is left
    // out.
    ASSERT_TRUE(runner.call("launch_game", Json{{"path", game.string()}, {"gameId", nullptr}}).has_value());
    ASSERT_TRUE(runner.call("launch_game", Json{{"path", game.string()}}).has_value());
    ASSERT_TRUE(runner.host.wait_for_background(20s));
    EXPECT_TRUE(runner.host.events().empty());
}

TEST_F(LaunchGame, RunsTheLauncherOfAnAppDirFolder) {
    fs::path folder = temp / "Game.AppDir";
    // Launching the .AppDir folder itself runs its AppRun, and "ran" lands inside the folder
    // because that is the working directory.
    write_program(folder / "AppRun", "touch ran\n");
    ASSERT_TRUE(runner.call("launch_game", Json{{"path", folder.string()}, {"gameId", "g"}}).has_value());
    ASSERT_TRUE(runner.host.wait_for_background(20s));
    EXPECT_TRUE(fs::exists(folder / "ran"));
    EXPECT_EQ(runner.host.events().size(), 1u);
}

TEST_F(LaunchGame, FailsWithoutStartingAnything) {
    std::string missing = (temp / "no/such/game").string();
    // A missing path is refused at once, and the error names the full path.
    EXPECT_EQ(runner.call("launch_game", Json{{"path", missing}, {"gameId", "g"}}).error(), "Path does not exist: " + missing);
    testing::write_file(temp / "data.pak", "not a program");
    // A plain data file without the execute bit fails with the system's message rather than a
    // custom one.
    EXPECT_EQ(runner.call("launch_game", Json{{"path", (temp / "data.pak").string()}, {"gameId", "g"}}).error(), "Permission denied");
    // A short wait is enough because neither failed call started anything in the background.
    EXPECT_TRUE(runner.host.wait_for_background(1s));
    EXPECT_TRUE(runner.host.events().empty());
}

}  // namespace
}  // namespace talvo
