/*
 * Lists the direct entries of a folder in two ways. scan_games keeps the entries with an app
 * extension as title and path records. installed_folders keeps the visible subfolders of a games
 * folder that hold more than the partial-download folder, sorted by name. Both read the listing
 * with error codes, stop at the first failing step and turn that error into a failed Result.
 */
#include "download/games/game_scan.h"

#include <algorithm>

#include "download/text.h"

namespace talvo::download {

namespace fs = std::filesystem;

Json ScannedGame::to_json() const {
    Json record = Json::object();
    record["title"] = title;
    record["path"] = path;
    return record;
}

Result<std::vector<ScannedGame>> scan_games(const fs::path& folder) {
    std::vector<ScannedGame> games;
    std::error_code error;
    fs::directory_iterator it(folder, error);
    // The iterator is advanced with increment(error), so a listing failure ends the loop and is
    // returned below instead of being thrown.
    for (fs::directory_iterator end; !error && it != end; it.increment(error)) {
        const fs::path& entry = it->path();
        std::string extension = entry.extension().native();
        if (extension.empty() || !is_valid_utf8(extension) || ascii_lower(extension) != ".app") continue;
        std::string stem = entry.stem().native();
        games.push_back({stem.empty() || !is_valid_utf8(stem) ? "Unknown App" : stem, path_text(entry)});
    }
    if (error) return fail(error.message());
    return games;
}

Json InstalledFolder::to_json() const { return Json{{"folderName", folder_name}, {"path", path}}; }

namespace {

// A folder whose only entry is the partial download (or nothing) is not an installed game.
bool holds_installed_files(const fs::path& folder) {
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->path().filename() != ".download") return true;
    return false;
}

}  // namespace

Result<std::vector<InstalledFolder>> installed_folders(const fs::path& games_folder) {
    std::vector<InstalledFolder> folders;
    std::error_code error;
    // A games folder that does not exist yet holds no installs, so the result is an empty list,
    // not an error.
    if (!fs::exists(games_folder, error)) return folders;
    fs::directory_iterator it(games_folder, error);
    for (fs::directory_iterator end; !error && it != end; it.increment(error)) {
        std::string name = it->path().filename().native();
        // is_directory writes into the same error code, so a failed type check also ends the loop
        // and fails the whole call.
        if (name.starts_with('.') || !it->is_directory(error) || !holds_installed_files(it->path())) continue;
        folders.push_back({path_text(it->path().filename()), path_text(it->path())});
    }
    if (error) return fail(error.message());
    std::ranges::sort(folders, {}, &InstalledFolder::folder_name);
    return folders;
}

}  // namespace talvo::download
