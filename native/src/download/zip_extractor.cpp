#include "download/zip_extractor.h"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "download/extraction_root.h"
#include "download/text.h"
#include "download/unique_fd.h"

namespace talvo::download {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view invalid_path = "Invalid file path";

// libarchive converts entry names to the calling thread's character set; in the "C" locale every
// non-ASCII name fails. UTF-8 for this thread only, for as long as the extraction runs.
class ThreadUtf8Locale {
public:
    ThreadUtf8Locale() : utf8_(newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0))) {
        if (utf8_) previous_ = uselocale(utf8_);
    }
    ~ThreadUtf8Locale() {
        if (!utf8_) return;
        uselocale(previous_);
        freelocale(utf8_);
    }
    ThreadUtf8Locale(const ThreadUtf8Locale&) = delete;
    ThreadUtf8Locale& operator=(const ThreadUtf8Locale&) = delete;

private:
    locale_t utf8_;
    locale_t previous_ = LC_GLOBAL_LOCALE;
};

using ArchiveReader = std::unique_ptr<archive, decltype(&archive_read_free)>;

std::unexpected<std::string> system_error(int error = errno) { return fail(std::strerror(error)); }

std::string reader_error(archive* reader) {
    const char* text = archive_error_string(reader);
    std::string_view message = text ? text : "Damaged Zip archive";
    if (message.starts_with("Unsupported ZIP compression method")) return "Compression method not supported";
    return std::string(message);
}

// The entry's name as components below the destination: absolute names and names that climb above
// it are refused; "." and empty components drop out, ".." removes the one before it.
Result<fs::path> enclosed_name(const char* name) {
    if (!name) return fail(std::string(invalid_path));
    std::string_view text(name);
    if (text.starts_with('/')) return fail(std::string(invalid_path));
    std::vector<std::string_view> parts;
    while (!text.empty()) {
        std::size_t slash = text.find('/');
        std::string_view part = text.substr(0, slash);
        text.remove_prefix(slash == std::string_view::npos ? text.size() : slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (parts.empty()) return fail(std::string(invalid_path));
            parts.pop_back();
        } else {
            parts.push_back(part);
        }
    }
    fs::path relative;
    for (std::string_view part : parts) relative /= part;
    return relative;
}

Result<void> extract_directory(ExtractionRoot& root, const fs::path& relative) {
    fs::path resolved = TRY(root.resolve(relative));
    TRY_VOID(root.create_directories(resolved));
    if (!fs::is_directory(resolved)) return system_error(EEXIST);
    return add_owner_access(resolved);
}

Result<void> extract_symlink(ExtractionRoot& root, const fs::path& relative, const char* target) {
    if (!target || !is_valid_utf8(target)) return fail(std::string(invalid_path));
    fs::path parent = TRY(root.resolve(relative.parent_path()));
    TRY_VOID(root.check_link_target(parent, target));
    TRY_VOID(root.create_directories(parent));
    fs::path link = parent / relative.filename();
    struct stat existing {};
    if (::lstat(link.c_str(), &existing) == 0 && !S_ISDIR(existing.st_mode) && ::unlink(link.c_str()) != 0)
        return system_error();
    if (::symlink(target, link.c_str()) != 0) return system_error();
    root.note_link_created();
    return {};
}

Result<void> write_all(int fd, const char* data, std::size_t size, off_t offset) {
    while (size > 0) {
        ssize_t written = ::pwrite(fd, data, size, offset);
        if (written < 0) {
            if (errno == EINTR) continue;
            return system_error();
        }
        data += written;
        size -= static_cast<std::size_t>(written);
        offset += written;
    }
    return {};
}

Result<void> extract_file(archive* reader, ExtractionRoot& root, const fs::path& relative) {
    fs::path resolved = TRY(root.resolve(relative));
    TRY_VOID(root.create_directories(resolved.parent_path()));
    UniqueFd file(::open(resolved.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (!file) return system_error();
    for (;;) {
        const void* block = nullptr;
        std::size_t size = 0;
        la_int64_t offset = 0;
        int status = archive_read_data_block(reader, &block, &size, &offset);
        if (status == ARCHIVE_EOF) return {};
        if (status != ARCHIVE_OK) return fail(reader_error(reader));
        TRY_VOID(write_all(file.get(), static_cast<const char*>(block), size, static_cast<off_t>(offset)));
    }
}

struct PendingPermissions {
    fs::path relative;
    mode_t mode;
};

// Applied once every entry is written, deepest paths first, so that read-only files and folders
// never stop a later entry from being written.
Result<void> apply_permissions(const ExtractionRoot& root, std::vector<PendingPermissions>& pending) {
    std::sort(pending.begin(), pending.end(), [](const auto& a, const auto& b) { return a.relative > b.relative; });
    for (const PendingPermissions& entry : pending) {
        fs::path resolved = TRY(root.resolve(entry.relative));
        if (::chmod(resolved.c_str(), entry.mode) != 0) return system_error();
    }
    return {};
}

}  // namespace

Result<void> extract_zip(const fs::path& archive_path, const fs::path& destination) {
    UniqueFd file(::open(archive_path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file) return system_error();
    ExtractionRoot root = TRY(ExtractionRoot::open(destination));

    ThreadUtf8Locale utf8;
    ArchiveReader reader(archive_read_new(), &archive_read_free);
    if (!reader) return system_error(ENOMEM);
    // The seekable reader works from the central directory, with ZIP64 and the entries' attributes.
    archive_read_support_format_zip_seekable(reader.get());
    if (archive_read_open_fd(reader.get(), file.get(), 1024 * 1024) != ARCHIVE_OK) return fail(reader_error(reader.get()));

    std::vector<PendingPermissions> pending;
    for (;;) {
        archive_entry* entry = nullptr;
        int status = archive_read_next_header(reader.get(), &entry);
        if (status == ARCHIVE_EOF) break;
        if (status < ARCHIVE_WARN) return fail(reader_error(reader.get()));
        if (archive_entry_is_encrypted(entry)) return fail("Password required to decrypt file");
        fs::path relative = TRY(enclosed_name(archive_entry_pathname(entry)));
        if (relative.empty()) continue;  // the destination itself
        switch (archive_entry_filetype(entry)) {
        case AE_IFDIR:
            TRY_VOID(extract_directory(root, relative));
            break;
        case AE_IFLNK:
            TRY_VOID(extract_symlink(root, relative, archive_entry_symlink(entry)));
            break;
        default:
            TRY_VOID(extract_file(reader.get(), root, relative));
            // Set-user-id, set-group-id and sticky bits are not taken from a downloaded archive.
            pending.push_back({relative, static_cast<mode_t>(archive_entry_perm(entry) & 0777)});
            break;
        }
    }
    return apply_permissions(root, pending);
}

}  // namespace talvo::download
