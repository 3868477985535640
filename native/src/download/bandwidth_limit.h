#pragma once
// One receive-speed limit for every download of the program: a token bucket that the downloads
// draw from as their pieces arrive. A piece that finds the bucket empty holds its transfer (curl
// reads nothing more meanwhile, so the sender is slowed by TCP itself) until enough has accrued.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>

namespace talvo::download {

class BandwidthLimit {
public:
    // None: no limit. Takes effect at once, also for transfers waiting in `take`.
    void set(std::optional<std::uint64_t> bytes_per_second);
    std::optional<std::uint64_t> get() const;

    // Waits until `bytes` may pass. Gives up early, answering false, as soon as `keep_waiting`
    // answers false (it is asked at least every 100 ms).
    bool take(std::size_t bytes, const std::function<bool()>& keep_waiting);

private:
    using Clock = std::chrono::steady_clock;

    mutable std::mutex mutex_;
    std::optional<std::uint64_t> rate_;
    double tokens_ = 0;
    Clock::time_point refilled_{};
};

}  // namespace talvo::download
