#pragma once
// Unpacks a ZIP archive (libarchive, with our own Deflate64 decoder) below a destination folder,
// refusing anything that would land outside it.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "core/result.h"
#include "download/beneath_path.h"
#include "download/games/install_record.h"

namespace talvo::download {

struct ExtractOptions {
    // The build's size as the catalogue declares it: unpacking more than a generous multiple of it
    // is taken for a zip bomb.
    std::optional<std::uint64_t> declared_size;
    // Room left on the file system for everything else the machine is writing.
    std::uint64_t free_space_margin = 64ull << 20;
    BeneathResolver resolver = available_beneath_resolver();
    // Threads that unpack entries side by side; 0: one per core.
    std::size_t threads = 0;
};

// Entries are unpacked as if in the order libarchive reads them (the order of their data in the
// file, which is central-directory order for every archive written by common tools), keeping their
// stored paths; plain files and folders that cannot affect each other, unpacked into an empty
// folder, are spread over the cores, and any other archive is unpacked one entry after another; an
// archive whose directory the seekable reader does not recognise is read front to back instead,
// under the same rules. Names that are absolute or climb out, paths through links
// that lead out, links that lead out once every entry is in place, and hard links fail with
// "Invalid file path"; devices and sockets with "Unsupported file type"; encrypted entries
// with "Password required to decrypt file"; methods that cannot be decoded with "Compression method
// not supported"; an entry that decodes to another size than it declares with the size it had.
// Writing stops before the file system's free space (less a margin) or the declared-size ceiling
// is used up. Files get the permissions of the entries' attributes, masked by the umask. The first
// failing entry (in archive order) stops the extraction with its error; what was written stays.
Result<void> extract_zip(const std::filesystem::path& archive_path, const std::filesystem::path& destination,
                         const ExtractOptions& options = {});

// The plain files an extraction wrote, by path, with their sizes and the SHA-256 of the bytes as
// they were written. Known only for archives of plain files and folders, each name once, unpacked
// into an empty folder: elsewhere a later entry or a link can change what a name holds.
using WrittenFiles = std::optional<std::vector<ManifestFile>>;

// extract_zip, answering the files it wrote.
Result<WrittenFiles> extract_zip_listing(const std::filesystem::path& archive_path, const std::filesystem::path& destination,
                                         const ExtractOptions& options = {});

}  // namespace talvo::download
