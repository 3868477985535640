/*
 * Sends one game's download progress as JSON over a channel that may be empty. start_downloading
 * sends at once and starts the clock. downloading sends at most one update per 100 ms after the
 * last one sent and drops the ones in between.
 */
#include "download/progress_reporter.h"

namespace talvo::download {

namespace {
constexpr auto downloading_interval = std::chrono::milliseconds(100);
}

ProgressReporter::ProgressReporter(ChannelPtr channel, std::string game_id)
    : channel_(std::move(channel)), game_id_(std::move(game_id)) {}

void ProgressReporter::send(const DownloadProgress& progress) {
    // A page that has gone away simply stops receiving; the download carries on.
    if (channel_) channel_->send(progress.to_json());
}

void ProgressReporter::send(std::string status, std::uint64_t downloaded, std::uint64_t total) {
    send(DownloadProgress::simple(game_id_, std::move(status), downloaded, total));
}

void ProgressReporter::start_downloading(std::uint64_t downloaded, std::uint64_t total) {
    // Because the clock is reset here, the first throttled update waits a full interval after the
    // start message.
    last_throttled_ = std::chrono::steady_clock::now();
    send("downloading", downloaded, total);
}

void ProgressReporter::downloading(std::uint64_t downloaded, std::uint64_t total) { throttled("downloading", downloaded, total); }

void ProgressReporter::throttled(std::string status, std::uint64_t done, std::uint64_t total) {
    auto now = std::chrono::steady_clock::now();
    // Dropped updates are not queued; the next update sent after the interval carries the current
    // counts.
    if (now - last_throttled_ < downloading_interval) return;
    last_throttled_ = now;
    send(std::move(status), done, total);
}

}  // namespace talvo::download
