/*
 * Records and later rechecks the files of an install folder. take_manifest walks the folder and
 * hashes each plain file with digest_of into a path-sorted list of path, size and SHA-256.
 * verify_manifest reopens each listed path with open_plain_file_beneath and sorts failures into
 * missing or changed. It reports hashed bytes through the progress callback.
 */
#include "download/games/install_manifest.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include "download/sha256.h"
#include "download/text.h"
#include "download/unique_fd.h"

namespace talvo::download {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view download_dir_name = ".download";
// Reads ask for up to 64 KiB, so a 150 KiB file is usually hashed in reads of 64, 64 and 22 KiB,
// each passed to on_bytes.
constexpr std::size_t block_size = 64 * 1024;

// The digest of an open file, reporting each block's bytes; none when a read fails.
std::optional<std::string> digest_of(int file, const std::function<void(std::uint64_t)>& on_bytes) {
    Sha256 digest;
    std::vector<char> block(block_size);
    for (;;) {
        ssize_t count = ::read(file, block.data(), block.size());
        // A read interrupted by a signal is retried. Any other failure returns none, and the
        // caller builds its message from errno.
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return std::nullopt;
        if (count == 0) return digest.finish_hex();
        digest.update(std::span<const char>(block.data(), static_cast<std::size_t>(count)));
        on_bytes(static_cast<std::uint64_t>(count));
    }
}

// Opens `relative` below `root` one component at a time, refusing every link on the way.
UniqueFd open_plain_file_beneath(const fs::path& root, const std::string& relative) {
    UniqueFd folder(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    fs::path parts(relative);
    // openat ignores the folder descriptor for an absolute path, so such a path is refused here
    // rather than opened outside root; an empty UniqueFd means refused.
    if (!folder || parts.is_absolute()) return {};
    std::vector<fs::path> components(parts.begin(), parts.end());
    for (std::size_t i = 0; i < components.size(); ++i) {
        const fs::path& part = components[i];
        // Empty, "." and ".." components are refused, so "a/../b" or a trailing slash fails
        // instead of stepping out of the folder.
        if (part.empty() || part == "." || part == "..") return {};
        bool last = i + 1 == components.size();
        // Every component but the last must be a folder. O_NOFOLLOW makes openat fail on a link at
        // any step, so a linked folder or file cannot be opened.
        int flags = O_RDONLY | O_NOFOLLOW | O_CLOEXEC | (last ? 0 : O_DIRECTORY);
        UniqueFd next(::openat(folder.get(), part.c_str(), flags));
        if (!next) return {};
        folder = std::move(next);
    }
    struct stat info {};
    // The last component could still be a folder or a device, so only a regular file is returned.
    if (::fstat(folder.get(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
    return folder;
}

bool is_missing(const fs::path& path) {
    std::error_code error;
    // symlink_status looks at the entry itself, so a dangling link counts as present and its file
    // is reported as changed, not missing.
    return !fs::exists(fs::symlink_status(path, error));
}

}  // namespace

Result<std::vector<ManifestFile>> take_manifest(const fs::path& install_dir) {
    std::vector<ManifestFile> files;
    std::error_code error;
    fs::recursive_directory_iterator it(install_dir, error), end;
    for (; !error && it != end; it.increment(error)) {
        // Only the download folder directly inside the install folder is skipped, and recursion
        // into it is disabled. A deeper folder with that name is listed like any other content.
        if (it.depth() == 0 && it->path().filename() == download_dir_name) {
            it.disable_recursion_pending();
            continue;
        }
        // is_symlink checks the entry itself, so a link to a regular file is left out of the
        // manifest.
        if (!it->is_regular_file(error) || it->is_symlink(error)) continue;
        std::string relative = path_text(it->path().lexically_relative(install_dir));
        UniqueFd file(::open(it->path().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        if (!file) return fail(std::strerror(errno));
        std::uint64_t size = 0;
        // The size is the count of bytes actually hashed, so it always matches what the digest
        // covers.
        std::optional<std::string> digest = digest_of(file.get(), [&](std::uint64_t bytes) { size += bytes; });
        if (!digest) return fail(std::strerror(errno));
        files.push_back({relative, size, *digest});
    }
    if (error) return fail(error.message());
    std::ranges::sort(files, {}, &ManifestFile::path);  // the listing's order is the file system's
    return files;
}

Json VerifyReport::to_json() const { return {{"missing", missing}, {"changed", changed}, {"checked", checked}}; }

VerifyReport verify_manifest(const fs::path& install_dir, const std::vector<ManifestFile>& files,
                             const std::function<void(std::uint64_t, std::uint64_t)>& progress) {
    // total is the sum of the recorded sizes. For example, files of 10 and 30 bytes give total 40,
    // and progress starts at (0, 40).
    std::uint64_t total = 0, hashed = 0;
    for (const ManifestFile& file : files) total += file.size;
    VerifyReport report;
    progress(0, total);
    for (const ManifestFile& file : files) {
        ++report.checked;
        UniqueFd opened = open_plain_file_beneath(install_dir, file.path);
        if (!opened) {
            (is_missing(install_dir / file.path) ? report.missing : report.changed).push_back(file.path);
            continue;
        }
        std::uint64_t size = 0;
        std::optional<std::string> digest = digest_of(opened.get(), [&](std::uint64_t bytes) {
            size += bytes;
            progress(hashed + size, total);
        });
        // hashed advances by the recorded size, not by the bytes read, so the next file's progress
        // starts from the recorded offset. A file that could not be opened skips this and adds
        // nothing.
        hashed += file.size;
        if (!digest || size != file.size || *digest != file.sha256) report.changed.push_back(file.path);
    }
    // The last report is (hashed, total), and it equals (total, total) only when every file was
    // opened.
    progress(hashed, total);
    return report;
}

}  // namespace talvo::download
