#include <gtest/gtest.h>

#include <time.h>

#include "download/games/play_session.h"

namespace talvo {
namespace {

std::chrono::nanoseconds read(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// CLOCK_BOOTTIME runs on while the machine is suspended, CLOCK_MONOTONIC does not: play time must be
// read from the second, so that a suspended game does not count the time it slept.
TEST(PlayTime, IsReadFromTheClockThatStopsWhileTheMachineIsSuspended) {
    for (int sample = 0; sample < 100; ++sample) {
        auto before = read(CLOCK_MONOTONIC);
        auto play = download::PlayClock::now().time_since_epoch();
        auto after = read(CLOCK_MONOTONIC);
        ASSERT_LE(before, play);
        ASSERT_LE(play, after);
    }
    // The two clocks part only by the time spent suspended since boot, never the other way round.
    auto monotonic = read(CLOCK_MONOTONIC);
    auto boot = read(CLOCK_BOOTTIME);
    EXPECT_LE(monotonic, boot);
}

}  // namespace
}  // namespace talvo
