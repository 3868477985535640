/*
 * Tests that ProgressReporter sends at most one "downloading" message per 100 ms while other
 * statuses go out at once. A Channel that records every message it is sent lets the test count and
 * inspect them.
 */
#include <gtest/gtest.h>

#include <thread>

#include "download/progress_reporter.h"

namespace talvo::download {
namespace {

class CollectingChannel final : public Channel {
public:
    void send(const Json& message) override { messages.push_back(message); }
    std::vector<Json> messages;
};

TEST(ProgressReporter, SendsAtMostOneDownloadingMessagePer100Milliseconds) {
    auto channel = std::make_shared<CollectingChannel>();
    ProgressReporter reporter(channel, "g");
    // start_downloading sends at once; it is message 0, with downloaded 10.
    reporter.start_downloading(10, 100);
    for (int i = 0; i < 1000; ++i) reporter.downloading(10 + i, 100);
    reporter.send("verifying", 100, 100);  // other statuses go out at once …
    // Two messages: the start and "verifying"; all 1000 downloading calls in the first window were
    // dropped.
    EXPECT_EQ(channel->messages.size(), 2u);

    std::this_thread::sleep_for(std::chrono::milliseconds(110));
    reporter.downloading(50, 100);  // … and do not restart the clock
    reporter.downloading(51, 100);
    // After 110 ms the call with 50 goes out and opens a new window, so 51 is dropped.
    ASSERT_EQ(channel->messages.size(), 3u);
    // The exact dump also fixes the field order.
    EXPECT_EQ(channel->messages[0].dump(), R"({"gameId":"g","status":"downloading","downloaded":10,"total":100})");
    EXPECT_EQ(channel->messages[2]["downloaded"], 50);
}

}  // namespace
}  // namespace talvo::download
