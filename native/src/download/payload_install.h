#pragma once
// Puts a verified download in place of the game's previous installation.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/result.h"
#include "download/zip_extractor.h"

namespace talvo::download {

// Unpacks the ZIP archive, or moves the single file, into a staging folder inside the download
// directory; only when that succeeded is the previous installation (everything in the install
// directory but the download directory) cleared and the staged entries moved in. A failure leaves
// the previous installation untouched, the partial file where it was and no staging folder.
// `declared_size`, the build's size as the catalogue gives it, caps what an archive may unpack to.
// Answers the installed files with their digests when they are known without reading them again:
// a single file whose digest the download took (`payload_sha256`), or what extract_zip_listing lists.
Result<WrittenFiles> install_payload(const std::filesystem::path& partial_file, const std::filesystem::path& install_dir,
                                     std::string_view url, std::optional<std::uint64_t> declared_size = std::nullopt,
                                     std::optional<std::string> payload_sha256 = std::nullopt);

// The swap itself only renames, and a process killed in the middle of it leaves the previous
// installation or the new one recoverable: this puts back the previous one (killed while it moved
// out) or finishes moving the new one in (killed after). Every install and every start of a
// download of the game runs it first.
void finish_interrupted_install(const std::filesystem::path& install_dir);

}  // namespace talvo::download
