#pragma once
// The control cell of one running download: one atomic byte that `control_download` writes and the
// download reads before every piece of the body.
#include <atomic>
#include <cstdint>
#include <memory>

namespace talvo::download {

enum class ControlState : std::uint8_t { Running = 0, Paused = 1, Cancelled = 2 };

class DownloadControl {
public:
    ControlState read() const { return static_cast<ControlState>(state_.load(std::memory_order_acquire)); }
    void store(ControlState state) { state_.store(static_cast<std::uint8_t>(state), std::memory_order_release); }

private:
    std::atomic<std::uint8_t> state_{static_cast<std::uint8_t>(ControlState::Running)};
};

using DownloadControlPtr = std::shared_ptr<DownloadControl>;

}  // namespace talvo::download
