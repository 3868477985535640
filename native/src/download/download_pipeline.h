#pragma once
// One download of a game build: resumable transfer into the partial file, SHA-256 check,
// installation in place of the previous one, with progress messages on the way.
#include <filesystem>
#include <optional>
#include <string>

#include "core/result.h"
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
};

enum class DownloadEnd { Done, Paused, Cancelled };

struct DownloadOutcome {
    DownloadEnd end;
    std::string launch_path;  // for Done
};

// Runs the whole pipeline; the error is the text the page sees. The "error" message itself is the
// caller's to send.
Result<DownloadOutcome> download_inner(const DownloadRequest& request, const std::filesystem::path& app_data_dir,
                                       const DownloadControl& control, ProgressReporter& reporter);

}  // namespace talvo::download
