#pragma once
// Unpacks a ZIP archive (libarchive) below a destination folder, refusing anything that would land
// outside it.
#include <filesystem>

#include "core/result.h"

namespace talvo::download {

// Entries are unpacked in the order libarchive reads them (the order of their data in the file,
// which is central-directory order for every archive written by common tools), keeping their
// stored paths. Names that are absolute or climb out, paths through links that lead out, and links
// that point out fail with "Invalid file path"; encrypted entries with "Password required to
// decrypt file"; methods libarchive cannot decompress with "Compression method not supported".
// After every entry is written, file permissions are applied from the entries' attributes.
// The first failing entry stops the extraction; what was written stays.
Result<void> extract_zip(const std::filesystem::path& archive_path, const std::filesystem::path& destination);

}  // namespace talvo::download
