#include "download/bandwidth_limit.h"

#include <algorithm>
#include <thread>

namespace talvo::download {

namespace {
// The bucket holds at most a tenth of a second of transfer: enough to smooth the pieces' sizes,
// too little for a burst to show in the average.
constexpr double burst_seconds = 0.1;
constexpr auto longest_wait = std::chrono::milliseconds(100);
}  // namespace

void BandwidthLimit::set(std::optional<std::uint64_t> bytes_per_second) {
    std::lock_guard lock(mutex_);
    rate_ = bytes_per_second;
    tokens_ = 0;
    refilled_ = Clock::now();
}

std::optional<std::uint64_t> BandwidthLimit::get() const {
    std::lock_guard lock(mutex_);
    return rate_;
}

bool BandwidthLimit::take(std::size_t bytes, const std::function<bool()>& keep_waiting) {
    double owed = static_cast<double>(bytes);
    for (;;) {
        Clock::duration wait;
        {
            std::lock_guard lock(mutex_);
            if (!rate_) return true;
            double rate = static_cast<double>(*rate_);
            Clock::time_point now = Clock::now();
            double elapsed = std::chrono::duration<double>(now - refilled_).count();
            tokens_ = std::min(tokens_ + elapsed * rate, rate * burst_seconds);
            refilled_ = now;
            double granted = std::min(owed, std::max(tokens_, 0.0));
            tokens_ -= granted;
            owed -= granted;
            if (owed <= 0) return true;
            // Waits for its share, or for the bucket to fill when the rest is more than it holds.
            double needed = std::min(owed, rate * burst_seconds);
            wait = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(needed / rate));
        }
        std::this_thread::sleep_for(std::min<Clock::duration>(wait, longest_wait));
        if (!keep_waiting()) return false;
    }
}

}  // namespace talvo::download
