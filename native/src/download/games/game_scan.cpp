#include "download/games/game_scan.h"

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

}  // namespace talvo::download
