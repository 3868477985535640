/*
 * Tests BandwidthLimit, a byte rate shared by every caller of take, both directly and through the
 * set_download_limit command of a CommandRunner. take(bytes, predicate) returns true once the
 * bytes may pass, and returns false when the predicate turns false while it waits. set with
 * std::nullopt lifts the limit and releases a waiting take. Timings come from the steady clock and
 * are checked within a tenth of the limit.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "download/bandwidth_limit.h"
#include "download/download_manager.h"
#include "download/support/build_content.h"
#include "download/support/loopback_server.h"
#include "support/recording_host.h"
#include "support/temp_dir.h"

namespace talvo {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Wall time since start in seconds, as a double so short runs keep their fractions.
double seconds_since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

TEST(BandwidthLimit, TwoMegabytesAtOneMegabyteASecondHoldTheRateWithinATenth) {
    download::BandwidthLimit limit;
    limit.set(1'000'000);
    auto start = Clock::now();
    // 32 pieces of 62,500 bytes make 2,000,000 bytes, which at 1,000,000 a second should take
    // about two seconds, giving a rate between 900,000 and 1,100,000.
    for (int piece = 0; piece < 32; ++piece) ASSERT_TRUE(limit.take(62'500, [] { return true; }));
    double rate = 2'000'000 / seconds_since(start);
    EXPECT_GT(rate, 900'000);
    EXPECT_LT(rate, 1'100'000);
}

TEST(BandwidthLimit, ParallelTransfersShareOneLimit) {
    download::BandwidthLimit limit;
    limit.set(1'000'000);
    auto start = Clock::now();
    auto transfer = [&] {
        for (int piece = 0; piece < 16; ++piece) limit.take(62'500, [] { return true; });
    };
    // Two threads send 1,000,000 bytes each; with a limit per caller they would finish in about
    // one second, a rate near 2,000,000 and above the bound.
    auto other = std::async(std::launch::async, transfer);
    transfer();
    other.get();
    EXPECT_LT(2'000'000 / seconds_since(start), 1'100'000);
}

TEST(BandwidthLimit, LiftingTheLimitReleasesAWaitingTransferAtOnce) {
    download::BandwidthLimit limit;
    limit.set(1000);  // the piece below would take a thousand seconds
    auto waiting = std::async(std::launch::async, [&] { return limit.take(1'000'000, [] { return true; }); });
    ASSERT_EQ(waiting.wait_for(200ms), std::future_status::timeout);

    // Lifting the limit must end the wait for the million-byte piece, and take still answers true.
    limit.set(std::nullopt);

    ASSERT_EQ(waiting.wait_for(30s), std::future_status::ready);
    EXPECT_TRUE(waiting.get());
}

TEST(BandwidthLimit, AWaitGivesUpWhenTheTransferStops) {
    download::BandwidthLimit limit;
    limit.set(1000);
    std::atomic<bool> running = true;
    auto waiting = std::async(std::launch::async, [&] { return limit.take(1'000'000, [&] { return running.load(); }); });
    // The predicate now answers false, so take gives up and returns false instead of waiting out
    // its thousand seconds.
    running = false;
    ASSERT_EQ(waiting.wait_for(30s), std::future_status::ready);
    EXPECT_FALSE(waiting.get());
}

class DownloadLimit : public ::testing::Test {
protected:
    Result<Json> limit(Json bytes_per_second) { return runner.call("set_download_limit", {{"bytesPerSecond", std::move(bytes_per_second)}}); }

    testing::TempDir temp;
    std::unique_ptr<testing::LoopbackServer> server = testing::LoopbackServer::start();
    testing::CommandRunner runner{temp / "data"};
};

TEST_F(DownloadLimit, ADownloadRunsNoFasterThanTheLimit) {
    std::string build = testing::patterned(2'000'000);
    server->serve("/game.bin", {.content = build});
    ASSERT_TRUE(limit(1'000'000).has_value());

    auto start = Clock::now();
    auto answer = runner.call("download_game", {{"onProgress", testing::RecordingHost::channel_token()},
                                                {"gameId", "game-1"},
                                                {"url", server->url("/game.bin")},
                                                {"version", "1"},
                                                {"sha256", testing::sha256_of(build)},
                                                {"launchPath", "game.bin"},
                                                {"installRoot", (temp / "library").string()},
                                                {"folderName", nullptr}});

    ASSERT_TRUE(answer.has_value()) << answer.error();
    EXPECT_LT(2'000'000 / seconds_since(start), 1'100'000);
    // The limit set through the command is the one DownloadManager holds, and a null
    // bytesPerSecond clears it.
    EXPECT_EQ(runner.state.get<DownloadManager>().bandwidth().get(), 1'000'000u);
    ASSERT_TRUE(limit(nullptr).has_value());
    EXPECT_EQ(runner.state.get<DownloadManager>().bandwidth().get(), std::nullopt);
}

TEST_F(DownloadLimit, ALimitThatIsNotAPositiveWholeNumberIsRefused) {
    // Zero, negative, text and fractional limits each fail, and none of them leaves a limit
    // behind.
    for (Json bad : {Json(0), Json(-5), Json("fast"), Json(1.5)}) {
        SCOPED_TRACE(bad.dump());
        EXPECT_FALSE(limit(bad).has_value());
    }
    EXPECT_EQ(runner.state.get<DownloadManager>().bandwidth().get(), std::nullopt);
}

}  // namespace
}  // namespace talvo
