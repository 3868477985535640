#pragma once
// The table of running downloads, shared by every download command: game id → control cell.
// An entry lives while `download_game` runs for that game; `control_download` reaches it here.
// It also holds what all downloads share: the bandwidth limit, the retry delays and their clock.
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "download/bandwidth_limit.h"
#include "download/download_clock.h"
#include "download/download_control.h"

namespace talvo {

class DownloadManager {
public:
    // Inserts a new Running cell under the game id, replacing any entry already there (the replaced
    // cell stays with whichever download still holds it).
    download::DownloadControlPtr register_download(const std::string& game_id);
    void remove(const std::string& game_id);
    // Stores the state into the game's cell; a game without a running download is left alone.
    void control(const std::string& game_id, download::ControlState state);
    // Ends the game's wait before an automatic retry, when it is waiting.
    void retry_now(const std::string& game_id);
    bool is_downloading(const std::string& game_id);

    download::BandwidthLimit& bandwidth() { return bandwidth_; }

    // The waits between automatic retries, in order; after the last one the error is reported.
    std::vector<std::chrono::seconds> retry_delays() const;
    void set_retry_delays(std::vector<std::chrono::seconds> delays);
    std::shared_ptr<download::DownloadClock> clock() const;
    void set_clock(std::shared_ptr<download::DownloadClock> clock);

private:
    mutable std::mutex mutex_;
    std::unordered_map<std::string, download::DownloadControlPtr> controls_;
    download::BandwidthLimit bandwidth_;
    std::vector<std::chrono::seconds> retry_delays_{std::chrono::seconds(2), std::chrono::seconds(4), std::chrono::seconds(8),
                                                     std::chrono::seconds(16), std::chrono::seconds(32)};
    std::shared_ptr<download::DownloadClock> clock_ = download::system_download_clock();
};

}  // namespace talvo
