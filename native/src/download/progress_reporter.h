#pragma once
// Sends a download's progress messages on the page's channel. "downloading" is limited to one
// message per 100 ms during the transfer (as is a verification's); every other status goes out at once.
#include <chrono>
#include <cstdint>
#include <string>

#include "bridge/channel.h"
#include "download/download_progress.h"

namespace talvo::download {

class ProgressReporter {
public:
    ProgressReporter(ChannelPtr channel, std::string game_id);

    void send(const DownloadProgress& progress);
    // Sends a four-member message with this status.
    void send(std::string status, std::uint64_t downloaded, std::uint64_t total);
    // The first "downloading" message of an attempt: always sent, and starts the clock.
    void start_downloading(std::uint64_t downloaded, std::uint64_t total);
    // Sent only when at least 100 ms have passed since the last "downloading" message.
    void downloading(std::uint64_t downloaded, std::uint64_t total);
    // The same limit for another running phase ("verifying" while an installation is checked).
    void throttled(std::string status, std::uint64_t done, std::uint64_t total);

    const std::string& game_id() const { return game_id_; }

private:
    ChannelPtr channel_;
    std::string game_id_;
    std::chrono::steady_clock::time_point last_throttled_{};
};

}  // namespace talvo::download
