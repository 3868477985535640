/*
 * Resolves the Linux per-user folders from the XDG variables, falling back to folders below the
 * home directory.
 */
#include "os/app_dirs.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace talvo::os {

namespace {

std::filesystem::path home_dir() {
    // An empty HOME is skipped, then the password database is tried; /tmp is used when neither
    // gives a folder.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return "/tmp";
}

// An XDG variable counts only when it holds an absolute path.
std::filesystem::path xdg_dir(const char* variable, const char* fallback_below_home) {
    // A relative value is ignored: XDG_DATA_HOME=data gives $HOME/.local/share.
    if (const char* value = std::getenv(variable); value && value[0] == '/') return value;
    return home_dir() / fallback_below_home;
}

}  // namespace

std::filesystem::path app_data_dir(std::string_view identifier) {
    return xdg_dir("XDG_DATA_HOME", ".local/share") / identifier;
}

std::filesystem::path app_log_dir(std::string_view identifier) {
    return xdg_dir("XDG_STATE_HOME", ".local/state") / identifier / "logs";
}

}  // namespace talvo::os
