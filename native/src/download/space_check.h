#pragma once
// Whether a download fits on the disk before its first byte is written: the rest of the download,
// plus what it unpacks to, plus the margin unpacking keeps free for the rest of the machine.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "core/result.h"
#include "download/payload.h"

namespace talvo::download {

struct SpaceNeed {
    std::optional<std::uint64_t> download_size;   // the catalogue's figure, else the reply's length
    std::optional<std::uint64_t> installed_size;  // what an archive unpacks to; else its own size
    std::uint64_t already_downloaded = 0;         // bytes kept in the partial file
    PayloadKind kind = PayloadKind::SingleFile;

    std::uint64_t bytes() const;
};

// Fails with "Not enough free disk space: the game needs 2.1 GB, 1.3 GB is free" when the need is
// above `free_bytes`; an unknown free space lets the download go (unpacking checks again).
Result<void> check_space(const SpaceNeed& need, std::optional<std::uint64_t> free_bytes);

// "2.1 GB" at one gigabyte and above, else "730.5 MB" (powers of ten, one decimal).
std::string size_text(std::uint64_t bytes);

}  // namespace talvo::download
