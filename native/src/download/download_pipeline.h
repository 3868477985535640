#pragma once
// One download of a game build: resumable transfer into the partial file, SHA-256 check,
// installation in place of the previous one, with progress messages on the way.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/result.h"
#include "download/bandwidth_limit.h"
#include "download/download_clock.h"
#include "download/download_control.h"
#include "download/progress_reporter.h"

namespace talvo::download {

struct DownloadRequest {
    std::string game_id;
    std::string url;
    std::string version;
    std::string sha256;  // empty: no check
    std::string launch_path;
    std::optional<std::string> install_root;
    std::optional<std::string> folder_name;
    std::optional<std::uint64_t> declared_size;  // the build's size from the catalogue: caps what its archive unpacks to
    std::optional<std::uint64_t> installed_size;  // what the build takes once unpacked, for the free-space check
};

// What every download of the program shares.
struct DownloadShared {
    BandwidthLimit& bandwidth;
    DownloadClock& clock;
    // The waits before each automatic retry of a transfer that failed on the network.
    std::vector<std::chrono::seconds> retry_delays;
};

enum class DownloadEnd { Done, Paused, Cancelled };

struct DownloadOutcome {
    DownloadEnd end;
    std::string launch_path;  // for Done
};

// Runs the whole pipeline; the error is the text the page sees. The "error" message itself is the
// caller's to send.
Result<DownloadOutcome> download_inner(const DownloadRequest& request, const std::filesystem::path& app_data_dir,
                                       const DownloadControl& control, ProgressReporter& reporter, const DownloadShared& shared);

}  // namespace talvo::download
