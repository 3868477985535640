#include "download/zip_extractor.h"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <fstream>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "download/deflate64.h"
#include "download/extraction_root.h"
#include "download/text.h"
#include "download/unique_fd.h"
#include "download/zip_directory.h"

namespace talvo::download {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view invalid_path = "Invalid file path";
constexpr std::uint16_t deflate64_method = 9;
// Game builds rarely unpack to more than a few times their size; a zip bomb does to thousands.
constexpr std::uint64_t declared_size_multiple = 64;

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

// The seekable reader works from the central directory, with ZIP64 and the entries' attributes.
// Some writers leave a directory it does not recognise although every entry is sound; those are
// read front to back by the streaming reader, as bsdtar does.
Result<std::pair<ArchiveReader, bool>> open_reader(int fd) {
    for (bool seekable : {true, false}) {
        ArchiveReader reader(archive_read_new(), &archive_read_free);
        if (!reader) return system_error(ENOMEM);
        if (seekable) {
            archive_read_support_format_zip_seekable(reader.get());
        } else {
            archive_read_support_format_zip_streamable(reader.get());
        }
        if (::lseek(fd, 0, SEEK_SET) != 0) return system_error();
        if (archive_read_open_fd(reader.get(), fd, 1024 * 1024) == ARCHIVE_OK) return std::pair{std::move(reader), seekable};
        std::string error = reader_error(reader.get());
        if (!seekable || !error.starts_with("Unrecognized archive format")) return fail(error);
    }
    return fail("Unrecognized archive format");
}

// The central-directory records of the entries libarchive cannot decode, found again by name in
// the order libarchive visits them (by the position of their data).
class UndecodableEntries {
public:
    static UndecodableEntries find(int fd) {
        UndecodableEntries found;
        auto records = read_zip_directory(fd);
        if (!records) return found;  // libarchive reports what is wrong with the directory
        std::sort(records->begin(), records->end(),
                  [](const auto& a, const auto& b) { return a.local_header_offset < b.local_header_offset; });
        for (const ZipDirectoryRecord& record : *records)
            if (record.method == deflate64_method) found.by_name_[record.name];
        for (ZipDirectoryRecord& record : *records)
            if (auto it = found.by_name_.find(record.name); it != found.by_name_.end()) it->second.push_back(std::move(record));
        return found;
    }

    std::optional<ZipDirectoryRecord> take(const char* name) {
        auto it = name ? by_name_.find(name) : by_name_.end();
        if (it == by_name_.end() || it->second.empty()) return std::nullopt;
        ZipDirectoryRecord record = std::move(it->second.front());
        it->second.pop_front();
        if (record.method != deflate64_method) return std::nullopt;
        return record;
    }

private:
    std::map<std::string, std::deque<ZipDirectoryRecord>> by_name_;
};

// How many bytes may still be written: the file system's free space less a margin, and a multiple
// of the build's declared size when the page gave one.
class WriteBudget {
public:
    WriteBudget(std::uint64_t available, const ExtractOptions& options)
        : space_left_(available > options.free_space_margin ? available - options.free_space_margin : 0) {
        const std::optional<std::uint64_t>& declared_size = options.declared_size;
        if (declared_size) size_left_ = *declared_size > UINT64_MAX / declared_size_multiple ? UINT64_MAX : *declared_size * declared_size_multiple;
    }

    Result<void> spend(std::uint64_t bytes) {
        if (bytes > size_left_) return fail("The archive unpacks to far more than the build's declared size");
        if (bytes > space_left_) return fail("Not enough free disk space to unpack the game");
        size_left_ -= bytes;
        space_left_ -= bytes;
        return {};
    }

private:
    std::uint64_t space_left_;
    std::uint64_t size_left_ = UINT64_MAX;
};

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

// Copies what libarchive decodes; answers the number of bytes written.
Result<std::uint64_t> copy_entry_data(archive* reader, int file, WriteBudget& budget) {
    std::uint64_t written = 0;
    for (;;) {
        const void* block = nullptr;
        std::size_t size = 0;
        la_int64_t offset = 0;
        int status = archive_read_data_block(reader, &block, &size, &offset);
        if (status == ARCHIVE_EOF) return written;
        if (status != ARCHIVE_OK) return fail(reader_error(reader));
        TRY_VOID(budget.spend(size));
        TRY_VOID(write_all(file, static_cast<const char*>(block), size, static_cast<off_t>(offset)));
        written += size;
    }
}

// Decodes a Deflate64 entry straight from the archive file and checks it as libarchive checks
// the entries it decodes.
Result<std::uint64_t> decode_deflate64_entry(int archive_fd, const ZipDirectoryRecord& record, int file, WriteBudget& budget) {
    std::uint64_t position = TRY(zip_data_offset(archive_fd, record));
    std::uint64_t remaining = record.compressed_size;
    auto source = [&](std::uint8_t* buffer, std::size_t capacity) -> Result<std::size_t> {
        std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(capacity, remaining));
        if (wanted == 0) return std::size_t{0};
        ssize_t got;
        do {
            got = ::pread(archive_fd, buffer, wanted, static_cast<off_t>(position));
        } while (got < 0 && errno == EINTR);
        if (got < 0) return system_error();
        if (got == 0) return fail("Truncated ZIP file data");
        position += static_cast<std::uint64_t>(got);
        remaining -= static_cast<std::uint64_t>(got);
        return static_cast<std::size_t>(got);
    };
    std::uint64_t written = 0;
    uLong crc = ::crc32(0, nullptr, 0);
    auto sink = [&](const std::uint8_t* data, std::size_t size) -> Result<void> {
        TRY_VOID(budget.spend(size));
        TRY_VOID(write_all(file, reinterpret_cast<const char*>(data), size, static_cast<off_t>(written)));
        written += size;
        crc = ::crc32(crc, data, static_cast<uInt>(size));
        return {};
    };
    TRY_VOID(inflate64(source, sink));
    if (crc != record.crc32) return fail("ZIP bad CRC");
    return written;
}

Result<void> extract_symlink(ExtractionRoot& root, const fs::path& relative, const char* target) {
    if (!target || !is_valid_utf8(target)) return fail(std::string(invalid_path));
    return root.create_symlink(relative, target);
}

struct PendingMode {
    fs::path relative;
    mode_t mode;
};

// The umask as the kernel reports it; reading it with umask() would change it for a moment under
// every other thread of the program.
mode_t process_umask() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("Umask:")) return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
    mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

// Applied once every entry is written, deepest paths first, so that read-only files and folders
// never stop a later entry from being written.
Result<void> apply_modes(ExtractionRoot& root, std::vector<PendingMode>& pending) {
    std::sort(pending.begin(), pending.end(), [](const auto& a, const auto& b) { return a.relative > b.relative; });
    for (const PendingMode& entry : pending) TRY_VOID(root.set_file_mode(entry.relative, entry.mode));
    return {};
}

}  // namespace

Result<void> extract_zip(const fs::path& archive_path, const fs::path& destination, const ExtractOptions& options) {
    UniqueFd file(::open(archive_path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file) return system_error();
    ExtractionRoot root = TRY(ExtractionRoot::open(destination, options.resolver));
    WriteBudget budget(TRY(root.available_bytes()), options);
    // Set-user-id, set-group-id and sticky bits are never taken from a downloaded archive, nor
    // write access the user's umask would not give.
    mode_t allowed_mode = 0777 & ~process_umask();

    ThreadUtf8Locale utf8;
    auto [reader, seekable] = TRY(open_reader(file.get()));
    UndecodableEntries undecodable = seekable ? UndecodableEntries::find(file.get()) : UndecodableEntries{};

    std::vector<PendingMode> pending;
    for (;;) {
        archive_entry* entry = nullptr;
        int status = archive_read_next_header(reader.get(), &entry);
        if (status == ARCHIVE_EOF) break;
        if (status < ARCHIVE_WARN) return fail(reader_error(reader.get()));
        if (archive_entry_is_encrypted(entry)) return fail("Password required to decrypt file");
        std::optional<ZipDirectoryRecord> deflate64 = undecodable.take(archive_entry_pathname(entry));
        fs::path relative = TRY(enclosed_name(archive_entry_pathname(entry)));
        if (archive_entry_hardlink(entry)) return fail(std::string(invalid_path));
        if (relative.empty()) continue;  // the destination itself
        switch (archive_entry_filetype(entry)) {
        case AE_IFDIR:
            TRY_VOID(root.create_directory(relative));
            break;
        case AE_IFLNK:
            TRY_VOID(extract_symlink(root, relative, archive_entry_symlink(entry)));
            break;
        case AE_IFREG:
        case 0: {
            UniqueFd output = TRY(root.create_file(relative));
            std::uint64_t written = deflate64 ? TRY(decode_deflate64_entry(file.get(), *deflate64, output.get(), budget))
                                              : TRY(copy_entry_data(reader.get(), output.get(), budget));
            // libarchive compares only the low 32 bits of the sizes: a ZIP64 size 4 GiB off passes it.
            if (archive_entry_size_is_set(entry) && written != static_cast<std::uint64_t>(archive_entry_size(entry)))
                return fail("ZIP uncompressed data is wrong size (read " + std::to_string(written) + ", expected " +
                            std::to_string(archive_entry_size(entry)) + ")");
            pending.push_back({relative, static_cast<mode_t>(archive_entry_perm(entry) & allowed_mode)});
            break;
        }
        default:
            return fail("Unsupported file type");
        }
    }
    TRY_VOID(root.check_links());
    return apply_modes(root, pending);
}

}  // namespace talvo::download
