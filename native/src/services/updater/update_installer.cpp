/*
 * Unpacks an update archive into a staging folder created beside the install location, then moves
 * the result over the install with renames on the same file system. Folder installs swap the
 * unpacked bundle with the installed folder, which leaves the old copy inside the staging folder.
 * AppImage installs rename the single unpacked image over the old one. StagingFolder's destructor
 * removes whatever is left, and install_update turns filesystem exceptions from any step into a
 * failed Result.
 */
#include "services/updater/update_installer.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "services/updater/archive_unpacker.h"

namespace talvo::updater {

namespace {

namespace fs = std::filesystem;

// A scratch folder beside `target` (same file system, so renames are atomic), removed on scope exit
// unless its content was moved away.
class StagingFolder {
public:
    // The leading dot and the target's own name keep the folder hidden and beside the target, e.g.
    // /opt/talvo gets /opt/.talvo.update-ab12Cd; mkdtemp fills in the X's in place.
    static Result<StagingFolder> create_beside(const fs::path& target) {
        std::string pattern = (target.parent_path() / ("." + target.filename().string() + ".update-XXXXXX")).string();
        if (!mkdtemp(pattern.data())) return fail("cannot prepare the update next to " + target.string() + ": " + std::strerror(errno));
        return StagingFolder(pattern);
    }
    // The moved-from path is cleared so that only one destructor removes the folder.
    StagingFolder(StagingFolder&& other) noexcept : path_(std::move(other.path_)) { other.path_.clear(); }
    StagingFolder(const StagingFolder&) = delete;
    ~StagingFolder() {
        std::error_code ignored;
        if (!path_.empty()) fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    explicit StagingFolder(fs::path path) : path_(std::move(path)) {}
    fs::path path_;
};

// directory_iterator throws filesystem_error if the folder cannot be read; install_update catches
// it.
std::vector<fs::path> entries_of(const fs::path& folder) {
    std::vector<fs::path> entries;
    for (const auto& entry : fs::directory_iterator(folder)) entries.push_back(entry.path());
    return entries;
}

// The unpacked bundle: the staging folder itself, or its only subfolder.
Result<fs::path> unpacked_bundle(const fs::path& staging, const std::string& executable_name) {
    // When the archive wraps everything in one top-level folder, that folder is the bundle; any
    // other layout is judged at the staging folder itself.
    fs::path bundle = staging;
    if (const auto entries = entries_of(staging); entries.size() == 1 && fs::is_directory(entries.front()))
        bundle = entries.front();
    std::error_code error;
    // With an error_code, a path that cannot be checked counts as missing rather than throwing.
    if (!fs::is_regular_file(bundle / bundle_marker, error) || !fs::is_regular_file(bundle / executable_name, error))
        return fail("the update does not hold a program bundle with " + executable_name);
    return bundle;
}

Result<void> swap_folders(const fs::path& fresh, const fs::path& installed) {
    // One atomic exchange where the file system offers it; otherwise two renames with a way back.
    if (renameat2(AT_FDCWD, fresh.c_str(), AT_FDCWD, installed.c_str(), RENAME_EXCHANGE) == 0) return {};
    if (errno != EINVAL && errno != ENOSYS) return fail("cannot put the update in place: " + std::string(std::strerror(errno)));
    // The fallback first renames the old copy aside, so for a moment the install path does not
    // exist.
    const fs::path previous = fresh.string() + ".previous";
    if (std::rename(installed.c_str(), previous.c_str()) != 0)
        return fail("cannot put the update in place: " + std::string(std::strerror(errno)));
    if (std::rename(fresh.c_str(), installed.c_str()) != 0) {
        const int cause = errno;
        // Puts the old copy back when the new one cannot take its place; this rename's own result
        // is not checked.
        std::rename(previous.c_str(), installed.c_str());
        return fail("cannot put the update in place: " + std::string(std::strerror(cause)));
    }
    // previous sits beside fresh inside the staging folder, so moving it to fresh's name keeps the
    // old copy there.
    std::rename(previous.c_str(), fresh.c_str());  // so the staging folder's clean-up removes it
    return {};
}

Result<void> install_folder(const fs::path& archive, const InstallTarget& target) {
    StagingFolder staging = TRY(StagingFolder::create_beside(target.location));
    const fs::path unpacked = staging.path() / "unpacked";
    // create_directory throws on failure, and install_update catches it.
    fs::create_directory(unpacked);
    TRY_VOID(unpack_archive(archive, unpacked));
    const fs::path bundle = TRY(unpacked_bundle(unpacked, target.executable_name));
    // Sets mode 755 on the bundle folder itself; files inside keep the permissions unpacking gave
    // them.
    fs::permissions(bundle, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    // After the swap the staging folder holds the old copy and is removed with it.
    return swap_folders(bundle, target.location);
}

Result<void> install_appimage(const fs::path& archive, const InstallTarget& target) {
    StagingFolder staging = TRY(StagingFolder::create_beside(target.location));
    TRY_VOID(unpack_archive(archive, staging.path()));
    std::vector<fs::path> images;
    // The image may lie at any depth. Exactly one is required, so an archive with two fails rather
    // than one being picked.
    for (const auto& entry : fs::recursive_directory_iterator(staging.path()))
        if (entry.is_regular_file() && entry.path().extension() == ".AppImage") images.push_back(entry.path());
    if (images.size() != 1) return fail("the update does not hold exactly one AppImage");
    fs::permissions(images.front(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                        fs::perms::others_read | fs::perms::others_exec);
    // rename() replaces the old image in one step; the running copy keeps its open file.
    if (std::rename(images.front().c_str(), target.location.c_str()) != 0)
        return fail("cannot put the update in place: " + std::string(std::strerror(errno)));
    return {};
}

}  // namespace

Result<void> install_update(const fs::path& archive, const InstallTarget& target) {
    // Only fs::filesystem_error is caught here; other exceptions pass through to the caller.
    try {
        return target.kind == InstallTarget::Kind::AppImage ? install_appimage(archive, target)
                                                            : install_folder(archive, target);
    } catch (const fs::filesystem_error& error) {
        return fail(std::string("cannot install the update: ") + error.what());
    }
}

}  // namespace talvo::updater
