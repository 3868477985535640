#pragma once
// One message on a download's progress channel.
#include <cstdint>
#include <optional>
#include <string>

#include "core/json.h"

namespace talvo::download {

struct DownloadProgress {
    std::string game_id;
    std::string status;  // "downloading", "verifying", "extracting", "done", "paused", "cancelled", "error"
    std::uint64_t downloaded = 0;
    std::uint64_t total = 0;
    std::optional<std::uint64_t> retry_in_seconds;  // "downloading" only, while waiting to retry
    std::optional<std::string> install_path;  // "done" only
    std::optional<std::string> launch_path;   // "done" only
    std::optional<std::string> message;       // "error" only

    // The four members every message carries.
    static DownloadProgress simple(std::string game_id, std::string status, std::uint64_t downloaded, std::uint64_t total);

    // Members in the order the page expects; absent ones are left out, not sent as null.
    Json to_json() const;
};

}  // namespace talvo::download
