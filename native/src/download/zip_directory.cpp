/*
 * Parses a ZIP archive's central directory with positioned reads. read_zip_directory finds the end
 * record in the file's tail (and its ZIP64 form when a value is saturated), corrects for bytes
 * prepended to the archive, then turns each central header into a ZipDirectoryRecord, completed
 * from its extra fields. zip_data_offset later reads an entry's local header to find its data.
 */
#include "download/zip_directory.h"

#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

namespace talvo::download {

namespace {

// The end record's fixed size; followed by at most max_comment comment bytes, it lies within the
// last 65,557 bytes.
constexpr std::size_t end_record_size = 22;
constexpr std::size_t max_comment = 65535;
constexpr std::size_t zip64_locator_size = 20;
constexpr std::size_t directory_header_size = 46;
constexpr std::size_t local_header_size = 30;
// A 32-bit field holding this value means the real figure is in a ZIP64 structure.
constexpr std::uint32_t saturated32 = 0xFFFFFFFF;

std::unexpected<std::string> damaged(const char* what) { return fail(std::string("Damaged Zip archive: ") + what); }

// Loops over short reads; reaching the end of file first is reported as truncated, so a result has
// exactly `size` bytes.
Result<std::string> read_at(int fd, std::uint64_t offset, std::size_t size) {
    std::string data(size, '\0');
    std::size_t done = 0;
    while (done < size) {
        ssize_t got = ::pread(fd, data.data() + done, size - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return fail(std::strerror(errno));
        if (got == 0) return damaged("truncated");
        done += static_cast<std::size_t>(got);
    }
    return data;
}

// Reads `bytes` bytes at `at`, last byte first, so 34 12 gives 0x1234; the caller keeps the range
// in bounds.
std::uint64_t little_endian(std::string_view data, std::size_t at, std::size_t bytes) {
    std::uint64_t value = 0;
    for (std::size_t i = bytes; i-- > 0;) value = value << 8 | static_cast<unsigned char>(data[at + i]);
    return value;
}

struct DirectoryLocation {
    std::uint64_t offset;
    std::uint64_t size;
    std::uint64_t entries;
    std::uint64_t end_record_at;
};

Result<DirectoryLocation> locate_directory(int fd, std::uint64_t file_size) {
    std::size_t tail_size = static_cast<std::size_t>(std::min<std::uint64_t>(file_size, end_record_size + max_comment));
    std::string tail = TRY(read_at(fd, file_size - tail_size, tail_size));
    if (tail_size < end_record_size) return damaged("no end of central directory");
    // Scans backwards from the last place a record could start, so the signature nearest the end
    // wins.
    for (std::size_t at = tail_size - end_record_size + 1; at-- > 0;) {
        if (tail.compare(at, 4, "PK\x05\x06") != 0) continue;
        // Count at 10, size at 12, offset at 16; end_record_at is the record's position in the
        // whole file.
        DirectoryLocation location{little_endian(tail, at + 16, 4), little_endian(tail, at + 12, 4), little_endian(tail, at + 10, 2),
                                   file_size - tail_size + at};
        bool zip64 = location.offset == saturated32 || location.size == saturated32 || location.entries == 0xFFFF;
        if (!zip64 || location.end_record_at < zip64_locator_size) return location;
        std::string locator = TRY(read_at(fd, location.end_record_at - zip64_locator_size, zip64_locator_size));
        // Without a locator just before the end record, the saturated 32-bit values are returned
        // as they are.
        if (locator.compare(0, 4, "PK\x06\x07") != 0) return location;
        std::string record = TRY(read_at(fd, little_endian(locator, 8, 8), 56));
        if (record.compare(0, 4, "PK\x06\x06") != 0) return damaged("bad ZIP64 end of central directory");
        // The locator's offset at 8 leads to the 56-byte ZIP64 record, whose 64-bit count, size
        // and offset sit at 32, 40 and 48.
        return DirectoryLocation{little_endian(record, 48, 8), little_endian(record, 40, 8), little_endian(record, 32, 8),
                                 location.end_record_at};
    }
    return damaged("no end of central directory");
}

// Fills the values that the fixed fields saturated from the ZIP64 extra field, and takes the
// Unicode path when its check value matches the stored name.
void read_extra_fields(std::string_view extra, ZipDirectoryRecord& record, bool size_saturated, bool compressed_saturated,
                       bool offset_saturated) {
    for (std::size_t at = 0; at + 4 <= extra.size();) {
        auto id = little_endian(extra, at, 2);
        auto length = static_cast<std::size_t>(little_endian(extra, at + 2, 2));
        // A declared length running past the end is clipped for reading, and stepping over it then
        // ends the loop.
        std::string_view data = extra.substr(at + 4, std::min(length, extra.size() - at - 4));
        at += 4 + length;
        if (id == 0x0001) {
            std::size_t next = 0;
            auto take = [&](std::uint64_t& value) {
                if (next + 8 > data.size()) return;
                value = little_endian(data, next, 8);
                next += 8;
            };
            // Values come in this fixed order, one for each saturated field only; data too short
            // for one leaves the saturated value in place.
            if (size_saturated) take(record.uncompressed_size);
            if (compressed_saturated) take(record.compressed_size);
            if (offset_saturated) take(record.local_header_offset);
        } else if (id == 0x7075 && data.size() > 5 && data[0] == 1) {
            // Layout: version byte 1, the CRC-32 of the stored name, then the new name, which the
            // size test requires to be nonempty.
            auto expected = static_cast<std::uint32_t>(little_endian(data, 1, 4));
            auto actual = static_cast<std::uint32_t>(
                ::crc32(0, reinterpret_cast<const Bytef*>(record.name.data()), static_cast<uInt>(record.name.size())));
            if (expected == actual) record.name = std::string(data.substr(5));
        }
    }
}

}  // namespace

Result<std::vector<ZipDirectoryRecord>> read_zip_directory(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return fail(std::strerror(errno));
    auto file_size = static_cast<std::uint64_t>(info.st_size);
    DirectoryLocation location = TRY(locate_directory(fd, file_size));
    // Checked before the read below, so a damaged size cannot ask for more memory than the file
    // holds.
    if (location.size > file_size) return damaged("central directory larger than the file");
    // Data prepended to the archive (a self-extracting stub) shifts every offset by its length.
    std::uint64_t shift = 0;
    // Example: a directory recorded at 5,000, size 2,000, with its end record at 8,000 should
    // start at 6,000, so 1,000 bytes were prepended.
    if (location.end_record_at >= location.size && location.end_record_at - location.size > location.offset)
        shift = location.end_record_at - location.size - location.offset;
    std::string directory = TRY(read_at(fd, location.offset + shift, static_cast<std::size_t>(location.size)));

    std::vector<ZipDirectoryRecord> records;
    std::size_t at = 0;
    // Each header is bounds-checked before its fields are read, so a count beyond the directory
    // fails instead of overrunning.
    for (std::uint64_t index = 0; index < location.entries; ++index) {
        if (at + directory_header_size > directory.size() || directory.compare(at, 4, "PK\x01\x02") != 0)
            return damaged("bad central directory header");
        std::string_view header(directory.data() + at, directory.size() - at);
        std::size_t name_length = little_endian(header, 28, 2);
        std::size_t extra_length = little_endian(header, 30, 2);
        std::size_t comment_length = little_endian(header, 32, 2);
        if (directory_header_size + name_length + extra_length + comment_length > header.size())
            return damaged("bad central directory header");
        ZipDirectoryRecord record;
        record.method = static_cast<std::uint16_t>(little_endian(header, 10, 2));
        record.crc32 = static_cast<std::uint32_t>(little_endian(header, 16, 4));
        record.compressed_size = little_endian(header, 20, 4);
        record.uncompressed_size = little_endian(header, 24, 4);
        record.local_header_offset = little_endian(header, 42, 4);
        record.name = std::string(header.substr(directory_header_size, name_length));
        read_extra_fields(header.substr(directory_header_size + name_length, extra_length), record,
                          record.uncompressed_size == saturated32, record.compressed_size == saturated32,
                          record.local_header_offset == saturated32);
        // Added after the extra fields, so a ZIP64 offset is shifted too.
        record.local_header_offset += shift;
        records.push_back(std::move(record));
        at += directory_header_size + name_length + extra_length + comment_length;
    }
    return records;
}

Result<std::uint64_t> zip_data_offset(int fd, const ZipDirectoryRecord& record) {
    std::string header = TRY(read_at(fd, record.local_header_offset, local_header_size));
    if (header.compare(0, 4, "PK\x03\x04") != 0) return damaged("bad local file header");
    // The local name and extra lengths (at 26 and 28) may differ from the central ones; a header
    // at 1,000 with 10 and 20 gives 1,060.
    return record.local_header_offset + local_header_size + little_endian(header, 26, 2) + little_endian(header, 28, 2);
}

}  // namespace talvo::download
