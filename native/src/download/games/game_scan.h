#pragma once
// Application bundles found directly inside a folder, and the games installed below an install root.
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

// One folder of an install root's "games" folder that holds an installed game.
struct InstalledFolder {
    std::string folder_name;  // invalid UTF-8 replaced
    std::string path;

    Json to_json() const;
};

// The folders directly inside `games_folder` that hold more than an unfinished download, sorted by
// name; hidden entries and files are skipped. A missing folder holds none.
Result<std::vector<InstalledFolder>> installed_folders(const std::filesystem::path& games_folder);

}  // namespace talvo::download
