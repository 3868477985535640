#include "download/zip_extractor.h"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <deque>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "download/deflate64.h"
#include "download/extraction_root.h"
#include "download/independent_entries.h"
#include "download/sha256.h"
#include "download/text.h"
#include "download/unique_fd.h"
#include "download/write_budget.h"
#include "download/zip_directory.h"
#include "download/zip_reader.h"

namespace talvo::download {

namespace {

namespace fs = std::filesystem;

constexpr std::uint16_t deflate64_method = 9;
// Reads of the archive: large for the one reader that takes every entry in turn, smaller for the
// readers that skip the entries other threads take.
constexpr std::size_t whole_archive_block = 1024 * 1024;
constexpr std::size_t shared_archive_block = 128 * 1024;
constexpr std::size_t header_scan_block = 16 * 1024;

std::unexpected<std::string> system_error(int error = errno) { return fail(std::strerror(error)); }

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

    // Called for every header in turn, whether its entry is unpacked here or not.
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

// The SHA-256 of a file's bytes as they are written, when they are wanted and come in order.
class WrittenDigest {
public:
    explicit WrittenDigest(bool wanted) {
        if (wanted) digest_.emplace();
    }

    void add(const void* data, std::size_t size, std::uint64_t offset) {
        if (!digest_) return;
        if (offset != next_) {
            digest_.reset();
            return;
        }
        digest_->update(std::span<const char>(static_cast<const char*>(data), size));
        next_ += size;
    }

    std::optional<std::string> finish() { return digest_ ? std::optional(digest_->finish_hex()) : std::nullopt; }

private:
    std::optional<Sha256> digest_;
    std::uint64_t next_ = 0;
};

// Copies what libarchive decodes; answers the number of bytes written.
Result<std::uint64_t> copy_entry_data(archive* reader, int file, WriteBudget& budget, WrittenDigest& digest) {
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
        digest.add(block, size, static_cast<std::uint64_t>(offset));
        written += size;
    }
}

// Decodes a Deflate64 entry straight from the archive file and checks it as libarchive checks
// the entries it decodes.
Result<std::uint64_t> decode_deflate64_entry(int archive_fd, const ZipDirectoryRecord& record, int file, WriteBudget& budget,
                                             WrittenDigest& digest) {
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
        digest.add(data, size, written);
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

// What every entry is unpacked into and against, whichever thread unpacks it.
struct Destination {
    ExtractionRoot& root;
    WriteBudget& budget;
    // Set-user-id, set-group-id and sticky bits are never taken from a downloaded archive, nor
    // write access the user's umask would not give.
    mode_t allowed_mode;
};

// What one thread keeps between the entries it unpacks. For an archive of plain files and folders,
// each name once, into an empty folder, no entry can change what another's name leads to: the last
// file's folder stays open for the next, and each file's size and digest are listed as written.
struct ThreadUnpacked {
    explicit ThreadUnpacked(bool independent_entries) : independent(independent_entries) {}

    bool independent;
    FolderCache folder;
    std::vector<ManifestFile> files;
    bool files_complete = true;  // false when a file's bytes did not come in order
};

// One entry below the destination, read through `reader` (whose current header it is).
Result<void> unpack_entry(archive* reader, archive_entry* entry, const std::optional<ZipDirectoryRecord>& deflate64,
                          int archive_fd, Destination& destination, ThreadUnpacked& unpacked) {
    if (archive_entry_is_encrypted(entry)) return fail("Password required to decrypt file");
    fs::path relative = TRY(enclosed_name(archive_entry_pathname(entry)));
    if (archive_entry_hardlink(entry)) return fail(std::string(invalid_path));
    if (relative.empty()) return {};  // the destination itself
    switch (archive_entry_filetype(entry)) {
    case AE_IFDIR:
        return destination.root.create_directory(relative);
    case AE_IFLNK:
        return extract_symlink(destination.root, relative, archive_entry_symlink(entry));
    case AE_IFREG:
    case 0: {
        // The file is made with its final mode: a later entry of the same name replaces it rather
        // than writing into it, so a read-only mode never stands in the way.
        auto mode = static_cast<mode_t>(archive_entry_perm(entry) & destination.allowed_mode);
        UniqueFd output = TRY(destination.root.create_file(relative, mode, unpacked.independent ? &unpacked.folder : nullptr));
        WrittenDigest digest(unpacked.independent);
        std::uint64_t written = deflate64 ? TRY(decode_deflate64_entry(archive_fd, *deflate64, output.get(), destination.budget, digest))
                                          : TRY(copy_entry_data(reader, output.get(), destination.budget, digest));
        // libarchive compares only the low 32 bits of the sizes: a ZIP64 size 4 GiB off passes it.
        if (archive_entry_size_is_set(entry) && written != static_cast<std::uint64_t>(archive_entry_size(entry)))
            return fail("ZIP uncompressed data is wrong size (read " + std::to_string(written) + ", expected " +
                        std::to_string(archive_entry_size(entry)) + ")");
        if (!unpacked.independent) return {};
        if (std::optional<std::string> sha256 = digest.finish())
            unpacked.files.push_back({path_text(relative), written, std::move(*sha256)});
        else
            unpacked.files_complete = false;
        return {};
    }
    default:
        return fail("Unsupported file type");
    }
}

// Every entry in turn through one reader; the first failing entry stops the rest.
Result<void> unpack_in_order(int archive_fd, Destination& destination, ThreadUnpacked& unpacked) {
    auto [reader, kind] = TRY(open_zip_reader(archive_fd, whole_archive_block));
    UndecodableEntries undecodable = kind == ReaderKind::Seekable ? UndecodableEntries::find(archive_fd) : UndecodableEntries{};
    for (;;) {
        archive_entry* entry = nullptr;
        int status = archive_read_next_header(reader.get(), &entry);
        if (status == ARCHIVE_EOF) return {};
        if (status < ARCHIVE_WARN) return fail(reader_error(reader.get()));
        std::optional<ZipDirectoryRecord> deflate64 = undecodable.take(archive_entry_pathname(entry));
        TRY_VOID(unpack_entry(reader.get(), entry, deflate64, archive_fd, destination, unpacked));
    }
}

// One thread's own view of the archive: a descriptor with its own position, and a reader that only
// ever moves forward.
struct ArchiveCursor {
    UniqueFd fd;
    ArchiveReader reader{nullptr, &archive_read_free};
    UndecodableEntries undecodable;
    std::size_t next_header = 0;
    ThreadUnpacked unpacked{true};

    static Result<ArchiveCursor> open(const fs::path& archive_path, const struct stat& expected) {
        ArchiveCursor cursor;
        cursor.fd = UniqueFd(::open(archive_path.c_str(), O_RDONLY | O_CLOEXEC));
        if (!cursor.fd) return system_error();
        struct stat info {};
        if (::fstat(cursor.fd.get(), &info) != 0) return system_error();
        if (info.st_dev != expected.st_dev || info.st_ino != expected.st_ino) return fail("The archive changed while it was unpacked");
        auto [reader, kind] = TRY(open_zip_reader(cursor.fd.get(), shared_archive_block));
        if (kind != ReaderKind::Seekable) return fail("Unrecognized archive format");
        cursor.reader = std::move(reader);
        cursor.undecodable = UndecodableEntries::find(cursor.fd.get());
        return cursor;
    }
};

// The entries handed out to the threads in archive order, one at a time, and the failure of the
// earliest entry that failed.
class EntryDispenser {
public:
    explicit EntryDispenser(std::size_t entries) : entries_(entries) {}

    // The next entry to unpack; nothing once every entry is taken or one has failed (every entry
    // before it is taken by then, so its failure can still be replaced by an earlier one).
    std::optional<std::size_t> take() {
        if (failed_.load()) return std::nullopt;
        std::size_t index = next_.fetch_add(1);
        if (index >= entries_) return std::nullopt;
        return index;
    }

    void failed(std::size_t index, std::string error) {
        std::lock_guard lock(mutex_);
        if (!first_failure_ || index < first_failure_->first) first_failure_ = {index, std::move(error)};
        failed_.store(true);
    }

    Result<void> outcome() const {
        if (first_failure_) return fail(first_failure_->second);
        return {};
    }

private:
    const std::size_t entries_;
    std::atomic<std::size_t> next_{0};
    std::atomic<bool> failed_{false};
    std::mutex mutex_;
    std::optional<std::pair<std::size_t, std::string>> first_failure_;
};

void unpack_taken_entries(ArchiveCursor& cursor, EntryDispenser& dispenser, Destination& destination) {
    ThreadUtf8Locale utf8;
    while (std::optional<std::size_t> index = dispenser.take()) {
        archive_entry* entry = nullptr;
        std::optional<ZipDirectoryRecord> deflate64;
        while (cursor.next_header <= *index) {
            int status = archive_read_next_header(cursor.reader.get(), &entry);
            if (status != ARCHIVE_OK) {
                dispenser.failed(*index, status == ARCHIVE_EOF ? "Damaged Zip archive" : reader_error(cursor.reader.get()));
                return;
            }
            deflate64 = cursor.undecodable.take(archive_entry_pathname(entry));
            ++cursor.next_header;
        }
        auto unpacked = unpack_entry(cursor.reader.get(), entry, deflate64, cursor.fd.get(), destination, cursor.unpacked);
        if (!unpacked) {
            dispenser.failed(*index, std::move(unpacked.error()));
            return;
        }
    }
}

// Entries that do not depend on each other, spread over `threads` threads that each read the
// archive through a cursor of their own.
Result<void> unpack_side_by_side(const fs::path& archive_path, int archive_fd, std::size_t entries, std::size_t threads,
                                 Destination& destination, ThreadUnpacked& unpacked) {
    struct stat archive_info {};
    if (::fstat(archive_fd, &archive_info) != 0) return system_error();
    std::vector<ArchiveCursor> cursors;
    for (std::size_t i = 0; i < threads; ++i) cursors.push_back(TRY(ArchiveCursor::open(archive_path, archive_info)));
    EntryDispenser dispenser(entries);
    {
        std::vector<std::jthread> workers;
        for (std::size_t i = 1; i < threads; ++i)
            workers.emplace_back([&, i] { unpack_taken_entries(cursors[i], dispenser, destination); });
        unpack_taken_entries(cursors[0], dispenser, destination);
    }
    TRY_VOID(dispenser.outcome());
    for (ArchiveCursor& cursor : cursors) {
        std::ranges::move(cursor.unpacked.files, std::back_inserter(unpacked.files));
        unpacked.files_complete = unpacked.files_complete && cursor.unpacked.files_complete;
    }
    return {};
}

// Side by side only into an empty folder: what is already there (links above all) could make an
// entry's outcome depend on which entries came before it.
bool is_empty_folder(const fs::path& folder) {
    std::error_code error;
    fs::directory_iterator it(folder, error);
    return !error && it == fs::directory_iterator();
}

std::size_t threads_for(const ExtractOptions& options) {
    std::size_t threads = options.threads ? options.threads : std::thread::hardware_concurrency();
    return std::max<std::size_t>(threads, 1);
}

// The archive's entries when none of them can affect another (see ThreadUnpacked).
std::optional<IndependentEntries> independent_entries(int archive_fd, const fs::path& destination) {
    if (!is_empty_folder(destination)) return std::nullopt;
    auto opened = open_zip_reader(archive_fd, header_scan_block);
    if (!opened || opened->second != ReaderKind::Seekable) return std::nullopt;
    return find_independent_entries(opened->first.get());
}

}  // namespace

Result<WrittenFiles> extract_zip_listing(const fs::path& archive_path, const fs::path& destination, const ExtractOptions& options) {
    UniqueFd file(::open(archive_path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file) return system_error();
    ExtractionRoot root = TRY(ExtractionRoot::open(destination, options.resolver));
    WriteBudget budget(TRY(root.available_bytes()), options.free_space_margin, options.declared_size);
    Destination into{root, budget, static_cast<mode_t>(0777 & ~process_umask())};

    ThreadUtf8Locale utf8;
    std::optional<IndependentEntries> independent = independent_entries(file.get(), destination);
    ThreadUnpacked unpacked(independent.has_value());
    std::size_t threads = threads_for(options);
    if (independent && threads > 1 && independent->files > 1) {
        TRY_VOID(unpack_side_by_side(archive_path, file.get(), independent->entries, threads, into, unpacked));
    } else {
        TRY_VOID(unpack_in_order(file.get(), into, unpacked));
    }
    TRY_VOID(root.check_links());
    if (!unpacked.independent || !unpacked.files_complete) return WrittenFiles{};
    std::ranges::sort(unpacked.files, {}, &ManifestFile::path);
    return WrittenFiles{std::move(unpacked.files)};
}

Result<void> extract_zip(const fs::path& archive_path, const fs::path& destination, const ExtractOptions& options) {
    TRY_VOID(extract_zip_listing(archive_path, destination, options));
    return {};
}

}  // namespace talvo::download
