/*
 * Tests the download_game command's automatic retries against a loopback HTTP server, with a fake
 * clock injected into DownloadManager so that waits take no real time and their total can be read
 * back. Each test sets how the server fails, calls commands through CommandRunner, and then checks
 * several things: the answer, the requests the server recorded (including the Range header used to
 * resume), the countdowns sent on the onProgress channel, and the sleep the clock was asked for. A
 * subclass installs a clock whose waits never end, so another thread can retry now, pause or
 * cancel during a wait.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <thread>

#include "download/download_manager.h"
#include "download/support/build_content.h"
#include "download/support/fake_download_clock.h"
#include "download/support/loopback_server.h"
#include "support/recording_host.h"
#include "support/temp_dir.h"

namespace talvo {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::patterned;
using testing::sha256_of;

class DownloadRetry : public ::testing::Test {
protected:
    // The constructor body runs after every member is built, so the runner exists here and no
    // download can start before the fake clock is in place.
    DownloadRetry() { runner.state.get<DownloadManager>().set_clock(clock); }

    // installRoot points under temp/library and folderName is null, so the game lands in
    // games/<gameId>, which is the layout installed() and partial() expect.
    Json args(const std::string& url, const std::string& sha256 = "") {
        return Json{{"onProgress", testing::RecordingHost::channel_token()},
                    {"gameId", "game-1"},
                    {"url", url},
                    {"version", "3"},
                    {"sha256", sha256},
                    {"launchPath", "game.bin"},
                    {"installRoot", (temp / "library").string()},
                    {"folderName", nullptr}};
    }

    // Keeps only onProgress payloads, in the order the host recorded them, and drops messages sent
    // on other channels.
    std::vector<Json> progress() {
        std::vector<Json> messages;
        for (const auto& message : runner.host.channel_messages())
            if (message.key == "onProgress") messages.push_back(message.payload);
        return messages;
    }

    // The countdowns the page was shown, one list per wait, e.g. {{2, 1}, {4, 3, 2, 1}}.
    std::vector<std::vector<std::uint64_t>> countdowns() {
        std::vector<std::vector<std::uint64_t>> waits;
        bool waiting = false;
        for (const Json& message : progress()) {
            // Any message without a countdown closes the current wait, so two waits are split only
            // by ordinary progress between them; when retries follow one another with no progress,
            // their counts merge into one list.
            if (!message.contains("retryInSeconds")) {
                waiting = false;
                continue;
            }
            // A countdown is always sent while the status stays "downloading", never as a separate
            // status.
            EXPECT_EQ(message["status"], "downloading");
            if (!waiting) waits.emplace_back();
            waiting = true;
            waits.back().push_back(message["retryInSeconds"].get<std::uint64_t>());
        }
        return waits;
    }

    fs::path installed() const { return temp / "library/games/game-1/game.bin"; }
    // The partial file is named after the version "3" passed in args.
    fs::path partial() const { return temp / "library/games/game-1/.download/3.part"; }

    // The manager and the test share this clock; slept() adds up every wait across the whole test.
    std::shared_ptr<testing::FakeDownloadClock> clock = std::make_shared<testing::FakeDownloadClock>();
    testing::TempDir temp;
    std::unique_ptr<testing::LoopbackServer> server = testing::LoopbackServer::start();
    testing::CommandRunner runner{temp / "data"};
};

// The build is 300000 bytes and each connection stops after 100000, so attempts resume at 0,
// 100000 and 200000. The delay doubles: 2 s, then 4 s, 6 s in all.
TEST_F(DownloadRetry, ADroppedConnectionResumesByItselfFromThePartialFileAndTheChecksumHolds) {
    std::string build = patterned(300000);
    // Every connection breaks after 100 000 bytes of body: three of them carry the build.
    server->serve("/game.bin", {.content = build, .fail_after = 100000});

    auto answer = runner.call("download_game", args(server->url("/game.bin"), sha256_of(build)));

    ASSERT_TRUE(answer.has_value()) << answer.error();
    EXPECT_EQ(testing::read_file(installed()), build);
    std::vector<testing::RecordedRequest> requests = server->requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[1].range, "bytes=100000-");
    EXPECT_EQ(requests[2].range, "bytes=200000-");
    EXPECT_EQ(countdowns(), (std::vector<std::vector<std::uint64_t>>{{2, 1}, {4, 3, 2, 1}}));
    EXPECT_EQ(clock->slept(), 6s);
    EXPECT_EQ(progress().back()["status"], "done");
}

// One 503 followed by the content gives two requests and only the first delay of 2 s.
TEST_F(DownloadRetry, AServerErrorIsRetriedAfterTheFirstDelay) {
    std::string build = patterned(5000);
    server->serve("/game.bin", {.content = build, .statuses_first = {503}});

    auto answer = runner.call("download_game", args(server->url("/game.bin"), sha256_of(build)));

    ASSERT_TRUE(answer.has_value()) << answer.error();
    EXPECT_EQ(server->requests().size(), 2u);
    EXPECT_EQ(clock->slept(), 2s);
    EXPECT_EQ(testing::read_file(installed()), build);
}

// Six failing statuses exhaust one attempt plus five retries. The waits are 2 + 4 + 8 + 16 + 32 =
// 62 s, and the error is that of the sixth attempt, 599.
TEST_F(DownloadRetry, AfterFiveRetriesTheLastErrorIsReported) {
    std::string build = patterned(300000);
    server->serve("/game.bin", {.content = build, .statuses_first = {500, 502, 503, 504, 500, 599}});

    auto answer = runner.call("download_game", args(server->url("/game.bin"), sha256_of(build)));

    ASSERT_FALSE(answer.has_value());
    EXPECT_EQ(answer.error(), "HTTP 599");
    EXPECT_EQ(server->requests().size(), 6u);
    EXPECT_EQ(clock->slept(), 62s);
    EXPECT_EQ(progress().back()["status"], "error");
    EXPECT_EQ(progress().back()["message"], "HTTP 599");
}

TEST_F(DownloadRetry, ClientErrorsAndChecksumMismatchesAreNeverRetried) {
    struct Case {
        const char* name;
        std::vector<int> statuses;
        std::string sha256;
        std::string error;
    };
    std::string build = patterned(5000);
    const Case cases[] = {
        {"not found", {404}, sha256_of(build), "HTTP 404"},
        {"forbidden", {403}, sha256_of(build), "HTTP 403"},
        {"checksum", {}, sha256_of("another build"), "Checksum mismatch \u2014 download corrupted"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // The server's request log and the clock's total grow across cases, so requests are
        // counted as a difference, and a total still at 0 s proves that no case waited.
        std::size_t before = server->requests().size();
        server->serve("/game.bin", {.content = build, .statuses_first = each.statuses});

        auto answer = runner.call("download_game", args(server->url("/game.bin"), each.sha256));

        ASSERT_FALSE(answer.has_value());
        EXPECT_EQ(answer.error(), each.error);
        EXPECT_EQ(server->requests().size() - before, 1u);
        EXPECT_EQ(clock->slept(), 0s);
        EXPECT_TRUE(countdowns().empty());
    }
}

TEST_F(DownloadRetry, AnUnreachableServerIsTriedSixTimesInAll) {
    // A port held by a socket that never listens: every connection is refused, and no other test can take it.
    int held = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The address is zeroed, so port 0 lets the kernel choose a free port, which getsockname reads
    // back; the socket never listens, so connections are refused.
    ASSERT_EQ(::bind(held, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    ASSERT_EQ(::getsockname(held, reinterpret_cast<sockaddr*>(&address), &length), 0);
    std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/game.bin";

    auto answer = runner.call("download_game", args(url));

    ASSERT_FALSE(answer.has_value());
    EXPECT_EQ(clock->slept(), 62s);
    // No attempt got a reply, so the five countdowns run into one another: 2 + 4 + 8 + 16 + 32 seconds shown.
    ASSERT_EQ(countdowns().size(), 1u);
    EXPECT_EQ(countdowns().front().size(), 62u);
    // No attempt received a byte, so no partial file is left behind.
    EXPECT_FALSE(fs::exists(partial()));
    ::close(held);
}

class DownloadRetryWaiting : public DownloadRetry {
protected:
    // This runs after the base constructor, so the frozen clock replaces the one the base
    // installed.
    DownloadRetryWaiting() { runner.state.get<DownloadManager>().set_clock(frozen); }

    // Starts a download whose first attempt breaks, and returns once it waits to retry.
    std::future<Result<Json>> start_waiting(const std::string& build) {
        // The first connection breaks after 1000 bytes, so the partial file holds 1000 bytes when
        // the wait begins.
        server->serve("/game.bin", {.content = build, .fail_after = 1000});
        // The call blocks for as long as the wait lasts, so it runs on another thread while the
        // test acts on it.
        auto running = std::async(std::launch::async, [this, build] {
            return runner.call("download_game", args(server->url("/game.bin"), sha256_of(build)));
        });
        // Polls every 10 ms, up to about 10 s, until a new wait appears beyond those already
        // counted, so a second call in the same test waits for a later wait.
        for (int i = 0; i < 1000 && countdowns().size() == waits_seen; ++i) std::this_thread::sleep_for(10ms);
        EXPECT_GT(countdowns().size(), waits_seen) << "the download never began to wait";
        waits_seen = countdowns().size();
        return running;
    }

    std::size_t waits_seen = 0;
    // Its waits never end by themselves.
    std::shared_ptr<testing::FakeDownloadClock> frozen = std::make_shared<testing::FakeDownloadClock>(true);
};

TEST_F(DownloadRetryWaiting, RetryNowEndsTheWaitAtOnce) {
    std::string build = patterned(200000);
    auto running = start_waiting(build);
    // The server is reconfigured before the wait ends, so the resumed request gets the whole rest
    // without breaking.
    server->serve("/game.bin", {.content = build});

    ASSERT_TRUE(runner.call("retry_download_now", {{"gameId", "game-1"}}).has_value());

    // The 30 s bound makes a wait that never ends fail the test instead of hanging it.
    ASSERT_EQ(running.wait_for(30s), std::future_status::ready);
    auto answer = running.get();
    ASSERT_TRUE(answer.has_value()) << answer.error();
    EXPECT_EQ(server->requests().back().range, "bytes=1000-");
    EXPECT_EQ(testing::read_file(installed()), build);
}

// A pause keeps the partial file and reports 1000 bytes downloaded; a cancel removes the file.
TEST_F(DownloadRetryWaiting, APauseOrCancelDuringTheWaitEndsTheDownload) {
    struct Case {
        const char* action;
        const char* end;
        bool partial_kept;
    };
    for (const Case& each : {Case{"pause", "paused", true}, Case{"cancel", "cancelled", false}}) {
        SCOPED_TRACE(each.action);
        std::string build = patterned(200000);
        auto running = start_waiting(build);

        ASSERT_TRUE(runner.call("control_download", {{"gameId", "game-1"}, {"action", each.action}}).has_value());

        ASSERT_EQ(running.wait_for(30s), std::future_status::ready);
        auto answer = running.get();
        ASSERT_FALSE(answer.has_value());
        EXPECT_EQ(answer.error(), each.end);
        EXPECT_EQ(progress().back()["status"], each.end);
        EXPECT_EQ(fs::exists(partial()), each.partial_kept);
        if (each.partial_kept) {
            EXPECT_EQ(progress().back()["downloaded"], 1000);
        }
        // Removing the file keeps the next case from resuming from this one's bytes.
        fs::remove(partial());
    }
}

// An unknown game id answers null rather than an error.
TEST_F(DownloadRetry, RetryNowForAGameThatIsNotDownloadingChangesNothing) {
    EXPECT_EQ(runner.call("retry_download_now", {{"gameId", "nothing"}}).value(), Json(nullptr));
}

}  // namespace
}  // namespace talvo
