#pragma once
// What the program installed: one record per game in the data folder, written when an installation
// completes. It is the only source of the folders `uninstall_game` may remove, and holds the
// manifest (path, size, SHA-256 of every installed file) that `verify_game` checks against.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/json.h"
#include "core/result.h"

namespace talvo::download {

struct ManifestFile {
    std::string path;  // relative to the install folder, "/" between components
    std::uint64_t size = 0;
    std::string sha256;
};

struct InstallRecord {
    std::string game_id;
    std::filesystem::path install_dir;
    std::string version;
    std::vector<ManifestFile> files;

    Json to_json() const;
    static Result<InstallRecord> from_json(const Json& document);
};

// The records live outside every game's folder, so no game's own files can clash with them; the
// file name is the digest of the game id, so an id never acts as a path.
Result<void> write_install_record(const std::filesystem::path& app_data_dir, const InstallRecord& record);
// None when the program has no record of the game; an unreadable record is an error.
Result<std::optional<InstallRecord>> read_install_record(const std::filesystem::path& app_data_dir, const std::string& game_id);
void remove_install_record(const std::filesystem::path& app_data_dir, const std::string& game_id);

}  // namespace talvo::download
