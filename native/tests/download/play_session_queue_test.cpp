/*
 * Tests the on-disk queue of finished play sessions. It is exercised both directly through
 * PlaySessionQueue and through the runner's set_play_session_player, launch_game,
 * pending_play_sessions and remove_play_session commands. Sessions are held per player, answered
 * oldest first and kept once per game and start time, and the file must survive a kill. Two tests
 * fork a child, let it work, SIGKILL it and read the file back with a fresh queue or runner.
 * Others cover an unreadable file, a signed-out player and malformed arguments.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "download/games/play_session_queue.h"
#include "support/recording_host.h"
#include "support/temp_dir.h"

namespace talvo {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using download::PlaySession;
using download::PlaySessionQueue;

// Reduces sessions to their start times so order can be compared in one assertion.
std::vector<std::uint64_t> starts_of(const std::vector<PlaySession>& sessions) {
    std::vector<std::uint64_t> starts;
    for (const PlaySession& session : sessions) starts.push_back(session.started_at);
    return starts;
}

class PlaySessionQueueTest : public ::testing::Test {
protected:
    fs::path write_game(const std::string& body) {
        fs::path game = temp / "Game/run";
        testing::write_file(game, "#!/bin/sh\n" + body);
        fs::permissions(game, fs::perms::owner_all);
        return game;
    }

    testing::TempDir temp;
};

TEST_F(PlaySessionQueueTest, AnswersEachPlayersSessionsOldestFirstAndKeepsASessionOnce) {
    // The queue's file lives under the given folder, so fresh queues or runners built on temp
    // later read the same file.
    PlaySessionQueue queue = download::play_session_queue_in(temp.path());
    struct Add {
        std::string player;
        PlaySession session;
    };
    // Each session is {game_id, started_at, seconds}; ann's sessions are added out of start order.
    const Add adds[] = {
        {"ann", {"g1", 3000, 30}}, {"bob", {"g1", 1000, 10}}, {"ann", {"g2", 1000, 10}},
        {"ann", {"g1", 2000, 20}}, {"ann", {"g1", 3000, 99}},  // the same session again
    };
    for (const Add& add : adds) ASSERT_TRUE(queue.add(add.player, add.session).has_value());

    auto ann = queue.pending("ann");
    ASSERT_TRUE(ann.has_value()) << ann.error();
    // Oldest first regardless of insertion: g2 at 1000, g1 at 2000, then g1 at 3000.
    EXPECT_EQ(starts_of(*ann), (std::vector<std::uint64_t>{1000, 2000, 3000}));
    EXPECT_EQ((*ann)[0].game_id, "g2");
    // Same player, game and start count as the same session even though seconds differ (30 against
    // 99).
    EXPECT_EQ((*ann)[2].seconds, 30u);  // the first copy stays
    EXPECT_EQ(starts_of(*queue.pending("bob")), (std::vector<std::uint64_t>{1000}));
    // An unknown player yields an empty list, not an error.
    EXPECT_TRUE(queue.pending("carol")->empty());

    // A session is removed by player, game and start time together.
    ASSERT_TRUE(queue.remove("ann", "g1", 2000).has_value());
    ASSERT_TRUE(queue.remove("bob", "g2", 1000).has_value());  // not bob's: nothing happens
    EXPECT_EQ(starts_of(*queue.pending("ann")), (std::vector<std::uint64_t>{1000, 3000}));
    EXPECT_EQ(queue.pending("bob")->size(), 1u);
    // The queue file is readable and writable by its owner only.
    EXPECT_EQ(testing::permissions_of(queue.file()), 0600u);
}

// The program is killed after it kept the session and before the page sent it: the next start
// finds it, sends it, and a start after that has nothing left to send.
TEST_F(PlaySessionQueueTest, ASessionKeptBeforeACrashIsSentOnceAfterTheRestart) {
    fs::path game = write_game("sleep 1\n");
    // The child writes 'y' only after the session event arrived, and the parent reads it before
    // killing, so the kill always lands after the session was kept.
    int kept[2];
    ASSERT_EQ(::pipe(kept), 0);
    pid_t program = ::fork();
    ASSERT_GE(program, 0);
    // The child plays the first run of the program in its own process, so SIGKILL ends it without
    // any clean shutdown.
    if (program == 0) {
        testing::CommandRunner first_run(temp.path());
        bool ok = first_run.call("set_play_session_player", Json{{"playerId", "ann"}}).has_value() &&
                  first_run.call("launch_game", Json{{"path", game.string()}, {"gameId", "g-1"}}).has_value() &&
                  first_run.host.wait_for_background(20s) && first_run.host.events().size() == 1;
        char done = ok ? 'y' : 'n';
        [[maybe_unused]] auto written = ::write(kept[1], &done, 1);
        ::pause();  // killed here, before the session is confirmed
        ::_exit(0);
    }
    ::close(kept[1]);
    char done = 0;
    // Blocks until the child reports; a child that died early gives 0 here and fails the
    // assertion.
    ASSERT_EQ(::read(kept[0], &done, 1), 1);
    ::close(kept[0]);
    ::kill(program, SIGKILL);
    ::waitpid(program, nullptr, 0);
    // Checked only after the child is reaped, so a failed first run never leaves a stray process
    // behind.
    ASSERT_EQ(done, 'y');

    // A fresh runner over the same folder stands for the restarted program.
    testing::CommandRunner restarted(temp.path());
    auto pending = restarted.call("pending_play_sessions", Json{{"playerId", "ann"}});
    ASSERT_TRUE(pending.has_value()) << pending.error();
    ASSERT_EQ(pending->size(), 1u);
    const Json& session = (*pending)[0];
    EXPECT_EQ(session["gameId"], "g-1");
    // One second, matching the script's "sleep 1".
    EXPECT_EQ(session["seconds"], 1);
    // startedAt is echoed back from the pending answer because removal needs the exact start time.
    ASSERT_TRUE(restarted.call("remove_play_session", Json{{"playerId", "ann"}, {"gameId", "g-1"}, {"startedAt", session["startedAt"]}})
                    .has_value());

    testing::CommandRunner started_again(temp.path());
    // A third start finds an empty array, so the removal reached the file.
    EXPECT_EQ(*started_again.call("pending_play_sessions", Json{{"playerId", "ann"}}), Json::array());
}

// Killed at any moment while sessions are being added, the file holds the ones added so far.
TEST_F(PlaySessionQueueTest, AKillDuringWritesLeavesEveryFinishedAddInPlace) {
    int progress[2];
    ASSERT_EQ(::pipe(progress), 0);
    pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    // The child adds sessions with starts 1, 2, 3… without end and writes one '+' after each add
    // returns.
    if (writer == 0) {
        PlaySessionQueue queue = download::play_session_queue_in(temp.path());
        for (std::uint64_t start = 1;; ++start) {
            // A failed add ends the child with status 1, so the parent stops receiving
            // confirmations.
            if (!queue.add("ann", {"g", start, 1})) ::_exit(1);
            char added = '+';
            [[maybe_unused]] auto written = ::write(progress[1], &added, 1);
        }
    }
    ::close(progress[1]);
    char added[40];
    std::size_t confirmed = 0;
    // Collects exactly 40 confirmations; each read asks only for what is still missing, so
    // confirmed never passes 40.
    while (confirmed < sizeof added) {
        ssize_t got = ::read(progress[0], added, sizeof added - confirmed);
        ASSERT_GT(got, 0);
        confirmed += static_cast<std::size_t>(got);
    }
    ::kill(writer, SIGKILL);
    ::waitpid(writer, nullptr, 0);
    ::close(progress[0]);

    auto pending = download::play_session_queue_in(temp.path()).pending("ann");
    ASSERT_TRUE(pending.has_value()) << pending.error();
    // The file may hold more than was confirmed, because an add can finish before its '+' is
    // written.
    ASSERT_GE(pending->size(), confirmed);
    // Starts must run 1, 2, 3… with no gap, so no finished add was lost or damaged by the kill.
    for (std::size_t i = 0; i < pending->size(); ++i) EXPECT_EQ((*pending)[i].started_at, i + 1);
}

TEST_F(PlaySessionQueueTest, AnUnreadableQueueIsKeptAsideAndANewOneStarted) {
    PlaySessionQueue queue = download::play_session_queue_in(temp.path());
    // Truncated JSON that cannot be parsed.
    testing::write_file(queue.file(), "{\"sessions\": [ {\"gameId\"");
    // Adding still succeeds: the unreadable file does not block the queue.
    ASSERT_TRUE(queue.add("ann", {"g", 5, 5}).has_value());
    EXPECT_EQ(starts_of(*queue.pending("ann")), (std::vector<std::uint64_t>{5}));
    int kept_aside = 0;
    // The old content is moved aside under a name starting with "pending.json.unreadable-", byte
    // for byte.
    for (const auto& entry : fs::directory_iterator(queue.file().parent_path()))
        if (entry.path().filename().string().starts_with("pending.json.unreadable-")) {
            ++kept_aside;
            EXPECT_EQ(testing::read_file(entry.path()), "{\"sessions\": [ {\"gameId\"");
        }
    EXPECT_EQ(kept_aside, 1);
}

TEST_F(PlaySessionQueueTest, KeepsNothingWithoutASignedInPlayer) {
    fs::path game = write_game("exit 0\n");
    testing::CommandRunner runner(temp.path());
    ASSERT_TRUE(runner.call("set_play_session_player", Json{{"playerId", "ann"}}).has_value());
    // A null playerId signs the player out again, so the following launch has no one to keep the
    // session for.
    ASSERT_TRUE(runner.call("set_play_session_player", Json{{"playerId", nullptr}}).has_value());
    ASSERT_TRUE(runner.call("launch_game", Json{{"path", game.string()}, {"gameId", "g"}}).has_value());
    ASSERT_TRUE(runner.host.wait_for_background(20s));
    EXPECT_EQ(runner.host.events().size(), 1u);  // the page still hears of it
    // Not even the play-sessions folder is created.
    EXPECT_FALSE(fs::exists(temp / "play-sessions"));
}

TEST_F(PlaySessionQueueTest, RefusesMalformedArguments) {
    testing::CommandRunner runner(temp.path());
    // In order: no playerId, no startedAt, a negative startedAt, a string startedAt, and a numeric
    // playerId.
    const std::pair<std::string, Json> calls[] = {
        {"pending_play_sessions", Json::object()},
        {"remove_play_session", Json{{"playerId", "ann"}, {"gameId", "g"}}},
        {"remove_play_session", Json{{"playerId", "ann"}, {"gameId", "g"}, {"startedAt", -5}}},
        {"remove_play_session", Json{{"playerId", "ann"}, {"gameId", "g"}, {"startedAt", "12"}}},
        {"set_play_session_player", Json{{"playerId", 7}}},
    };
    for (const auto& [command, args] : calls) {
        auto answer = runner.call(command, args);
        ASSERT_FALSE(answer.has_value()) << command << " " << args.dump();
        // Every refusal uses the same "invalid args `" prefix.
        EXPECT_TRUE(answer.error().starts_with("invalid args `")) << answer.error();
    }
}

}  // namespace
}  // namespace talvo
