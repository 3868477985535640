/*
 * Derives a game's install paths from an optional install root, the data directory, a display
 * folder name, the game id and the version. The folder name is sanitized, and the game id is the
 * fallback when sanitizing leaves nothing. Either way the install folder is one plain component,
 * and the partial download is "<version>.part" in ".download" under it.
 */
#include "download/install_layout.h"

#include "download/text.h"

namespace talvo::download {

namespace {

bool is_name_character(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

// One component that stays where it is put: no separator, not "." or "..", not empty.
bool is_plain_component(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

}  // namespace

std::optional<std::string> sanitize_dir_name(std::string_view name) {
    // One "-" per character, not per byte: a character is a byte and the continuation bytes after it.
    std::string result;
    result.reserve(name.size());
    for (std::size_t i = 0; i < name.size();) {
        if (is_name_character(name[i])) {
            result += name[i++];
            continue;
        }
        result += '-';
        // Skips the UTF-8 continuation bytes (10xxxxxx) after a replaced byte, so "Café Noir"
        // becomes "Caf--Noir": one "-" for "é" and one for the space.
        for (++i; i < name.size() && (static_cast<unsigned char>(name[i]) & 0xC0) == 0x80;) ++i;
    }
    std::size_t first = result.find_first_not_of('-');
    // An empty name, or one made only of replaced characters, gives nothing, and create then uses
    // the game id.
    if (first == std::string::npos) return std::nullopt;
    std::size_t last = result.find_last_not_of('-');
    return result.substr(first, last - first + 1);
}

std::filesystem::path games_folder(const std::optional<std::string>& install_root, const std::filesystem::path& app_data_dir) {
    return (install_root && !is_blank(*install_root) ? std::filesystem::path(*install_root) : app_data_dir) / "games";
}

Result<InstallLayout> InstallLayout::create(const std::optional<std::string>& install_root,
                                            const std::filesystem::path& app_data_dir,
                                            const std::optional<std::string>& folder_name, const std::string& game_id,
                                            const std::string& version) {
    std::optional<std::string> folder = folder_name ? sanitize_dir_name(*folder_name) : std::nullopt;
    if (!folder) {
        // The game id is only checked, never sanitized, so an id such as "../x" is refused instead
        // of being changed.
        if (!is_plain_component(game_id)) return fail("Invalid game id for an install folder: " + game_id);
        folder = game_id;
    }
    // The version becomes part of a file name, so a version like "1.0/2" or ".." is refused.
    if (!is_plain_component(version)) return fail("Invalid version for a download file name: " + version);
    InstallLayout layout;
    layout.install_dir = games_folder(install_root, app_data_dir) / *folder;
    layout.download_dir = layout.install_dir / ".download";
    layout.partial_file = layout.download_dir / (version + ".part");
    return layout;
}

}  // namespace talvo::download
