/*
 * Keeps dated copies of a key file in its own directory. One path copies the file and writes the
 * copy durably; the other renames the file itself to the backup name. Both first check with lstat
 * that something is at the key file's path, pick an unused timestamped name, and afterwards prune
 * the oldest backups that share that file's name prefix.
 */
#include "wallet/key_backup.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "os/posix/durable_file.h"

namespace talvo::wallet {

namespace {

namespace fs = std::filesystem;

constexpr mode_t backup_mode = 0600;

// Formats the second-level UTC time with strftime and appends the milliseconds of the same
// instant, so backups made within one second usually still differ by name.
std::string utc_stamp() {
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%S", &utc);
    char stamp[48];
    std::snprintf(stamp, sizeof stamp, "%s.%03lldZ", text, static_cast<long long>(millis));
    return stamp;
}

// A name no backup has yet; names sort by the time they were made.
fs::path new_backup_path(const fs::path& key_file) {
    std::string base = key_file.filename().string() + key_backup_infix + utc_stamp();
    fs::path candidate = key_file.parent_path() / base;
    std::error_code ignored;
    // symlink_status makes even a dangling link count as a taken name; each clash tries the base
    // name with "-2", then "-3", and so on.
    for (int copy = 2; fs::exists(fs::symlink_status(candidate, ignored)); ++copy)
        candidate = key_file.parent_path() / (base + "-" + std::to_string(copy));
    return candidate;
}

// Removes all but the newest backups; a backup that cannot be removed just stays.
void prune_backups(const fs::path& key_file) {
    const std::string prefix = key_file.filename().string() + key_backup_infix;
    std::vector<fs::path> backups;
    std::error_code error;
    // If the directory cannot be read, error is set and the loop sees no entries, so nothing is
    // pruned.
    for (const auto& entry : fs::directory_iterator(key_file.parent_path(), error))
        if (entry.path().filename().string().starts_with(prefix)) backups.push_back(entry.path());
    if (backups.size() <= kept_key_backups) return;
    // The names share one prefix followed by a fixed-width stamp, so name order is time order and
    // the first entries are the oldest. With 7 backups, indices 0 and 1 are removed.
    std::sort(backups.begin(), backups.end());
    for (std::size_t i = 0; i + kept_key_backups < backups.size(); ++i) fs::remove(backups[i], error);
}

bool key_file_exists(const fs::path& key_file) {
    struct stat info;
    return ::lstat(key_file.c_str(), &info) == 0;
}

}  // namespace

Result<void> back_up_key_file(const fs::path& key_file) {
    // lstat does not follow links, so a symlink at the path counts as a key file present.
    if (!key_file_exists(key_file)) return {};
    std::ifstream input(key_file, std::ios::binary);
    if (!input) return fail(std::strerror(errno));
    std::string bytes((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
    // A failure while reading, after a successful open, is reported with the text for EIO.
    if (input.bad()) return fail(std::strerror(EIO));
    TRY_VOID(os::replace_file_durably(new_backup_path(key_file), bytes, backup_mode));
    prune_backups(key_file);
    return {};
}

Result<void> move_key_file_to_backup(const fs::path& key_file) {
    if (!key_file_exists(key_file)) return {};
    fs::path backup = new_backup_path(key_file);
    // The backup name is in the same directory. If the rename fails, the key file stays in place
    // and no pruning happens.
    if (std::rename(key_file.c_str(), backup.c_str()) != 0) return fail(std::strerror(errno));
    ::chmod(backup.c_str(), backup_mode);
    prune_backups(key_file);
    return {};
}

}  // namespace talvo::wallet
