#pragma once
// Unpacks an update archive (tar.gz, zip and the other formats libarchive reads) into a folder.
// Only regular files, folders and links that stay inside the folder are written.
#include <filesystem>

#include "core/result.h"

namespace talvo::updater {

[[nodiscard]] Result<void> unpack_archive(const std::filesystem::path& archive, const std::filesystem::path& into);

}  // namespace talvo::updater
