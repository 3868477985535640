#pragma once
// Puts a verified update archive in place of the installed program. The archive is unpacked next to
// the target first; the target is replaced only when the new copy is complete, in one rename, and
// the old copy is removed after that. On any failure the installed program is left as it was.
#include <filesystem>

#include "core/result.h"
#include "services/updater/install_target.h"

namespace talvo::updater {

// A folder update holds the bundle (the executable and the marker file), at its top level or in a
// single top-level folder; an AppImage update holds one .AppImage file.
[[nodiscard]] Result<void> install_update(const std::filesystem::path& archive, const InstallTarget& target);

}  // namespace talvo::updater
