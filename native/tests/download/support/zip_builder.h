#pragma once
// Writes small ZIP archives for extraction tests, with full control over what the unpacker must
// cope with: any name (absolute, climbing), any compression method number, the "made by" system,
// the external attributes (Unix modes, DOS flags, symbolic links) and the encryption flag.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace talvo::testing {

enum class ZipMethod : std::uint16_t {
    Stored = 0,
    Implode = 6,
    Deflate = 8,
    Deflate64 = 9,
    Bzip2 = 12,
    Lzma = 14,
    Zstandard = 93,
    Xz = 95,
};

enum class MadeBy : std::uint8_t { MsDos = 0, Unix = 3, Other = 19 };

struct ZipEntry {
    std::string name;
    std::string content;  // uncompressed; compressed here with `method` (Implode and Deflate64 store Deflate data)
    ZipMethod method = ZipMethod::Deflate;
    MadeBy made_by = MadeBy::Unix;
    std::uint32_t external_attributes = 0100644u << 16;
    bool encrypted = false;  // sets the flag only: the data stays as it is
    std::size_t extra_padding = 0;  // zero bytes after the extra fields, as some writers leave
    std::uint64_t size_overstatement = 0;  // added to the uncompressed size, declared in a ZIP64 field

    static ZipEntry file(std::string name, std::string content, std::uint32_t unix_mode = 0100644);
    static ZipEntry directory(std::string name);
    static ZipEntry symlink(std::string name, std::string target);
};

// Writers that reserve room in the central directory count it in the directory's size; libarchive's
// seekable reader then does not recognise the archive, its streaming reader and bsdtar read it.
enum class DirectorySize { Exact, WithReservedRoom };

std::string build_zip(const std::vector<ZipEntry>& entries, DirectorySize directory_size = DirectorySize::Exact);
void write_zip(const std::filesystem::path& path, const std::vector<ZipEntry>& entries,
               DirectorySize directory_size = DirectorySize::Exact);

}  // namespace talvo::testing
