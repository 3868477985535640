#pragma once
// Application bundles found directly inside a folder.
#include <filesystem>
#include <string>
#include <vector>

#include "core/json.h"
#include "core/result.h"

namespace talvo::download {

struct ScannedGame {
    std::string title;  // file name without extension; "Unknown App" when there is none or it is not UTF-8
    std::string path;   // full path, invalid UTF-8 replaced

    Json to_json() const;
};

// Entries whose extension is "app" in any letter case, files and folders alike, in listing order.
Result<std::vector<ScannedGame>> scan_games(const std::filesystem::path& folder);

}  // namespace talvo::download
