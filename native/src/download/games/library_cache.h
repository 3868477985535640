#pragma once
// The page's last known library of the signed-in player (titles, covers, launch paths, versions),
// kept in the data folder so that installed games can be listed and started with no backend.
// The host keeps the document as the page wrote it; it only checks that it is a small JSON object.
#include <cstddef>
#include <filesystem>

#include "core/json.h"
#include "core/result.h"

namespace talvo::download {

inline constexpr std::size_t max_library_cache_bytes = 8 * 1024 * 1024;

std::filesystem::path library_cache_file(const std::filesystem::path& app_data_dir);

// Null when nothing was kept or the file is unreadable (a cache can always be rebuilt).
Json read_library_cache(const std::filesystem::path& file);
// Replaces the whole file in one step; null removes it (on sign-out).
[[nodiscard]] Result<void> write_library_cache(const std::filesystem::path& file, const Json& cache);

}  // namespace talvo::download
