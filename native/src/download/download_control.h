#pragma once
// The control cell of one running download: one atomic byte that `control_download` writes and the
// download reads before every piece of the body, and a flag that cuts short a wait before a retry.
#include <atomic>
#include <cstdint>
#include <memory>

namespace talvo::download {

enum class ControlState : std::uint8_t { Running = 0, Paused = 1, Cancelled = 2 };

class DownloadControl {
public:
    ControlState read() const { return static_cast<ControlState>(state_.load(std::memory_order_acquire)); }
    void store(ControlState state) { state_.store(static_cast<std::uint8_t>(state), std::memory_order_release); }

    // Ends a wait before an automatic retry early; a download that is not waiting ignores it.
    void request_retry_now() { retry_now_.store(true, std::memory_order_release); }
    bool take_retry_now() const { return retry_now_.exchange(false, std::memory_order_acq_rel); }

private:
    mutable std::atomic<bool> retry_now_{false};
    std::atomic<std::uint8_t> state_{static_cast<std::uint8_t>(ControlState::Running)};
};

using DownloadControlPtr = std::shared_ptr<DownloadControl>;

}  // namespace talvo::download
