#pragma once
// The central directory of a ZIP archive, read straight from the file: where each entry's data
// lies, how it is compressed and what it must decode to. The extractor needs it for the methods
// libarchive cannot decode itself.
#include <cstdint>
#include <string>
#include <vector>

#include "core/result.h"

namespace talvo::download {

struct ZipDirectoryRecord {
    std::string name;  // as stored, or the Info-ZIP Unicode path when one matches it
    std::uint16_t method = 0;
    std::uint32_t crc32 = 0;
    std::uint64_t compressed_size = 0;
    std::uint64_t uncompressed_size = 0;
    std::uint64_t local_header_offset = 0;
};

// The records in directory order, with ZIP64 sizes and offsets; "Damaged Zip archive" texts when
// the directory cannot be found or read.
Result<std::vector<ZipDirectoryRecord>> read_zip_directory(int fd);

// Where the record's compressed data starts, after its local header.
Result<std::uint64_t> zip_data_offset(int fd, const ZipDirectoryRecord& record);

}  // namespace talvo::download
