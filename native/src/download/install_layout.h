#pragma once
// Where a game is installed: base / "games" / folder, with the partial download in ".download".
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/result.h"

namespace talvo::download {

// Letters, digits, "-" and "_" stay; every other character (each byte of a non-ASCII one) becomes
// "-"; leading and trailing "-" go. An empty result means "no name".
std::optional<std::string> sanitize_dir_name(std::string_view name);

// The folder that holds one folder per installed game: `install_root` when it is not blank, else
// the application data directory, then "games".
std::filesystem::path games_folder(const std::optional<std::string>& install_root, const std::filesystem::path& app_data_dir);

struct InstallLayout {
    std::filesystem::path install_dir;
    std::filesystem::path download_dir;
    std::filesystem::path partial_file;

    // `install_root` counts only when it is not blank, and is then used exactly as given; otherwise
    // the application data directory is the base. Refuses a game id (when it names the folder) or a
    // version that is not one plain file-name component.
    static Result<InstallLayout> create(const std::optional<std::string>& install_root,
                                        const std::filesystem::path& app_data_dir,
                                        const std::optional<std::string>& folder_name, const std::string& game_id,
                                        const std::string& version);
};

}  // namespace talvo::download
