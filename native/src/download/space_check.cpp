/*
 * Estimates the disk space a download needs and turns a shortfall into a readable failure;
 * check_space compares SpaceNeed::bytes with the given free space and formats both figures with
 * size_text.
 */
#include "download/space_check.h"

#include <cstdio>

#include "download/zip_extractor.h"

namespace talvo::download {

std::uint64_t SpaceNeed::bytes() const {
    std::uint64_t download = download_size.value_or(0);
    // Bytes kept in the partial file are not needed again; a partial file at or past the expected
    // size needs nothing more.
    std::uint64_t rest = download > already_downloaded ? download - already_downloaded : 0;
    // A single file is renamed into place: it needs no room beyond its download.
    std::uint64_t unpacked = kind == PayloadKind::ZipArchive ? installed_size.value_or(download) : 0;
    // Example: a 1 GB zip with 400 MB kept and 3 GB installed needs 600 MB + 3 GB + the default
    // unpacking margin.
    return rest + unpacked + ExtractOptions{}.free_space_margin;
}

Result<void> check_space(const SpaceNeed& need, std::optional<std::uint64_t> free_bytes) {
    std::uint64_t needed = need.bytes();
    if (!free_bytes || needed <= *free_bytes) return {};
    return fail("Not enough free disk space: the game needs " + size_text(needed) + ", " + size_text(*free_bytes) + " is free");
}

std::string size_text(std::uint64_t bytes) {
    char text[32];
    if (bytes >= 1'000'000'000)
        std::snprintf(text, sizeof text, "%.1f GB", static_cast<double>(bytes) / 1e9);
    else
        std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / 1e6);
    return text;
}

}  // namespace talvo::download
