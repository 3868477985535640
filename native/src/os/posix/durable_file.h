#pragma once
// Replaces a file so that a crash, a full disk or a failed write never leaves it half written:
// the new bytes go to a temporary file in the same directory, which is flushed to disk and then
// renamed over the old file; the directory is flushed last so the rename itself survives a crash.
#include <filesystem>
#include <string_view>
#include <sys/types.h>

#include "core/result.h"

namespace talvo::os {

// On failure the old file is untouched and the temporary file removed; the error is the
// operating system's text.
[[nodiscard]] Result<void> replace_file_durably(const std::filesystem::path& path, std::string_view bytes, mode_t mode);

// Creates `directory` and any missing parents with `mode`; existing ones are left as they are.
[[nodiscard]] Result<void> create_directories_with_mode(const std::filesystem::path& directory, mode_t mode);

}  // namespace talvo::os
