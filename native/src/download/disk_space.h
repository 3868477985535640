#pragma once
// Free space where a game is about to be installed.
#include <cstdint>
#include <filesystem>
#include <optional>

namespace talvo::download {

// The available bytes of the mounted volume holding `path`, or of its nearest existing ancestor
// when it does not exist yet; none when no ancestor exists or no volume holds it.
std::optional<std::uint64_t> free_space_at(const std::filesystem::path& path);

// Whether `prefix` is `path` or one of its ancestors, comparing whole components.
bool is_path_prefix(const std::filesystem::path& prefix, const std::filesystem::path& path);

}  // namespace talvo::download
