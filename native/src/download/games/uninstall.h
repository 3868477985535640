#pragma once
// Removes a game the program installed: its install folder with any partial download in it, and
// its install record. Only the folder the record names is ever removed, never one the page names.
#include <cstdint>
#include <filesystem>
#include <string>

#include "core/result.h"

namespace talvo::download {

struct UninstallGuards {
    bool running = false;      // started by this program and not quit yet
    bool downloading = false;  // a download of it runs in this program
};

// Answers the bytes freed. Refuses a game without a record, a running or downloading one (also a
// download in another program on the same data folder), and a recorded folder that has become a
// link; a folder already gone frees 0 bytes and drops the record.
Result<std::uint64_t> uninstall_installed_game(const std::filesystem::path& app_data_dir, const std::string& game_id,
                                               UninstallGuards guards);

// The bytes an uninstall would free now: the plain files below the recorded install folder, links
// neither followed nor counted. Refuses a game without a record; a folder already gone is 0 bytes.
Result<std::uint64_t> installed_game_size(const std::filesystem::path& app_data_dir, const std::string& game_id);

}  // namespace talvo::download
