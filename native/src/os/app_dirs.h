#pragma once
// Per-user directories of the application, named by its identifier.
#include <filesystem>
#include <string_view>

namespace talvo::os {

// Application data (key file, downloads' default root): XDG data home / identifier on Linux.
std::filesystem::path app_data_dir(std::string_view identifier);
// Log files: XDG state home / identifier / "logs" on Linux.
std::filesystem::path app_log_dir(std::string_view identifier);

}  // namespace talvo::os
