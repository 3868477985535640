#pragma once
// The installed files of a game with their sizes and SHA-256 digests, taken when an installation
// completes and checked again by `verify_game`.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/json.h"
#include "core/result.h"
#include "download/games/install_record.h"

namespace talvo::download {

// Every plain file below the install folder, the download folder excepted; links are not followed.
Result<std::vector<ManifestFile>> take_manifest(const std::filesystem::path& install_dir);

struct VerifyReport {
    std::vector<std::string> missing;
    std::vector<std::string> changed;  // another size or content, or no longer a plain file
    std::uint64_t checked = 0;

    Json to_json() const;
};

// Hashes the recorded files again. A recorded path reached through a link, or naming one, counts
// as changed: nothing outside the install folder is read. `progress` gets (bytes hashed, bytes recorded).
VerifyReport verify_manifest(const std::filesystem::path& install_dir, const std::vector<ManifestFile>& files,
                             const std::function<void(std::uint64_t, std::uint64_t)>& progress);

}  // namespace talvo::download
