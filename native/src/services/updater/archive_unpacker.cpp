/*
 * Streams entries from a libarchive reader into a disk writer under a target folder. Each entry's
 * kind and path are checked, its path and any hard-link target rewritten to sit under the folder,
 * and then its header, data blocks and end are written in that order. The first problem of any
 * kind stops the unpack with a message, and entries written before it stay on disk.
 */
#include "services/updater/archive_unpacker.h"

#include <archive.h>
#include <archive_entry.h>

#include <memory>
#include <string>

namespace talvo::updater {

namespace {

// Reader and writer handles are freed by different libarchive calls, hence two deleters.
struct ReaderDeleter {
    void operator()(archive* handle) const { archive_read_free(handle); }
};
struct WriterDeleter {
    void operator()(archive* handle) const { archive_write_free(handle); }
};

// libarchive may have no text for an error, so a fixed message stands in.
std::string archive_error(archive* handle) {
    const char* text = archive_error_string(handle);
    return text ? text : "unknown archive error";
}

// Relative, without "..": an entry path that can only land inside the target folder.
bool stays_inside(const std::string& path) {
    // Empty and absolute paths fail, and so does any ".." part, even "a/../b" that would stay
    // inside.
    if (path.empty() || path.front() == '/') return false;
    for (const auto& part : std::filesystem::path(path))
        if (part == "..") return false;
    return true;
}

// Each block is written at the offset the reader reports, so the disk writer places it where it
// belongs in the file. Only ARCHIVE_EOF ends the loop cleanly; any other non-OK status,
// ARCHIVE_WARN included, fails.
Result<void> copy_data(archive* reader, archive* writer) {
    const void* block = nullptr;
    size_t size = 0;
    la_int64_t offset = 0;
    for (;;) {
        int status = archive_read_data_block(reader, &block, &size, &offset);
        if (status == ARCHIVE_EOF) return {};
        if (status != ARCHIVE_OK) return fail("cannot read the update archive: " + archive_error(reader));
        if (archive_write_data_block(writer, block, size, offset) != ARCHIVE_OK)
            return fail("cannot unpack the update: " + archive_error(writer));
    }
}

}  // namespace

Result<void> unpack_archive(const std::filesystem::path& archive_path, const std::filesystem::path& into) {
    std::unique_ptr<archive, ReaderDeleter> reader(archive_read_new());
    std::unique_ptr<archive, WriterDeleter> writer(archive_write_disk_new());
    if (!reader || !writer) return fail("out of memory");
    archive_read_support_filter_all(reader.get());
    archive_read_support_format_all(reader.get());
    // Entry paths are checked to be relative and then placed under `into`, so they are absolute here.
    archive_write_disk_set_options(writer.get(), ARCHIVE_EXTRACT_PERM | ARCHIVE_EXTRACT_TIME |
                                                     ARCHIVE_EXTRACT_SECURE_NODOTDOT | ARCHIVE_EXTRACT_SECURE_SYMLINKS);
    // The archive is read in blocks of 1 << 16, that is 65536 bytes.
    if (archive_read_open_filename(reader.get(), archive_path.c_str(), 1 << 16) != ARCHIVE_OK)
        return fail("cannot open the update archive: " + archive_error(reader.get()));

    for (;;) {
        archive_entry* entry = nullptr;
        int status = archive_read_next_header(reader.get(), &entry);
        if (status == ARCHIVE_EOF) break;
        // ARCHIVE_WARN from the header read is accepted and the entry still unpacked; any other
        // non-OK status stops.
        if (status != ARCHIVE_OK && status != ARCHIVE_WARN)
            return fail("cannot read the update archive: " + archive_error(reader.get()));
        // A missing pathname becomes "", which stays_inside then refuses.
        const std::string name = archive_entry_pathname(entry) ? archive_entry_pathname(entry) : "";
        const auto type = archive_entry_filetype(entry);
        // Anything but a regular file, folder or symbolic link, such as a device node or FIFO,
        // fails the whole unpack.
        if (type != AE_IFREG && type != AE_IFDIR && type != AE_IFLNK)
            return fail("the update archive holds an entry of an unsupported kind: " + name);
        if (!stays_inside(name)) return fail("the update archive holds a path outside its folder: " + name);
        // E.g. "bin/app" with `into` "/tmp/u" is written as "/tmp/u/bin/app".
        archive_entry_set_pathname(entry, (into / name).c_str());
        // A hard-link target is also relative to the archive root, so it gets the same check and
        // the same rewrite.
        if (const char* link = archive_entry_hardlink(entry)) {
            if (!stays_inside(link)) return fail("the update archive links outside its folder: " + name);
            archive_entry_set_hardlink(entry, (into / link).c_str());
        }
        if (archive_write_header(writer.get(), entry) != ARCHIVE_OK)
            return fail("cannot unpack the update: " + archive_error(writer.get()));
        // Entries of size zero, such as folders and empty files, have no data blocks to copy.
        if (archive_entry_size(entry) > 0) TRY_VOID(copy_data(reader.get(), writer.get()));
        // Finishing the entry lets the writer apply the permission and time options set above.
        if (archive_write_finish_entry(writer.get()) != ARCHIVE_OK)
            return fail("cannot unpack the update: " + archive_error(writer.get()));
    }
    // Closing the writer is checked too, since the disk writer may still have work left for it.
    if (archive_write_close(writer.get()) != ARCHIVE_OK) return fail("cannot unpack the update: " + archive_error(writer.get()));
    return {};
}

}  // namespace talvo::updater
