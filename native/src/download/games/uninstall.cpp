#include "download/games/uninstall.h"

#include "download/games/install_record.h"
#include "os/posix/folder_lock.h"

namespace talvo::download {

namespace {

namespace fs = std::filesystem;

// The bytes of the plain files below `folder`; links count as nothing and are not followed.
std::uint64_t bytes_below(const fs::path& folder) {
    std::uint64_t bytes = 0;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code ignored;
        if (it->symlink_status(ignored).type() == fs::file_type::regular) bytes += it->file_size(ignored);
    }
    return bytes;
}

}  // namespace

Result<std::uint64_t> installed_game_size(const fs::path& app_data_dir, const std::string& game_id) {
    std::optional<InstallRecord> record = TRY(read_install_record(app_data_dir, game_id));
    if (!record) return fail("This game was not installed by this program");
    std::error_code error;
    // A folder swapped for a link is not measured through it: its target is not what the program installed.
    if (!fs::is_directory(fs::symlink_status(record->install_dir, error))) return std::uint64_t{0};
    return bytes_below(record->install_dir);
}

Result<std::uint64_t> uninstall_installed_game(const fs::path& app_data_dir, const std::string& game_id, UninstallGuards guards) {
    std::optional<InstallRecord> record = TRY(read_install_record(app_data_dir, game_id));
    if (!record) return fail("This game was not installed by this program");
    if (guards.running) return fail("The game is running");
    if (guards.downloading) return fail("The game is downloading");

    const fs::path& install_dir = record->install_dir;
    std::error_code error;
    fs::file_status status = fs::symlink_status(install_dir, error);
    if (!fs::exists(status)) {
        remove_install_record(app_data_dir, game_id);
        return std::uint64_t{0};
    }
    // Every install folder is <base>/games/<name>: anything else in a record was not written by a download.
    if (!fs::is_directory(status) || !install_dir.is_absolute() || install_dir.parent_path().filename() != "games") {
        remove_install_record(app_data_dir, game_id);
        return fail("The install folder is no longer where it was installed");
    }
    const fs::path download_dir = install_dir / ".download";
    fs::create_directory(download_dir, error);
    auto lock = TRY(os::FolderLock::try_take(download_dir));
    if (!lock) return fail("The game is downloading");

    std::uint64_t freed = bytes_below(install_dir);
    fs::remove_all(install_dir, error);
    if (error) return fail(error.message());
    remove_install_record(app_data_dir, game_id);
    return freed;
}

}  // namespace talvo::download
