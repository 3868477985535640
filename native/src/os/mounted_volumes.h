#pragma once
// The mounted volumes and their free space.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace talvo::os {

// Mount points in the order the system lists them.
std::vector<std::filesystem::path> mount_points();
// Bytes available to the user on the volume mounted there; none when it cannot be asked.
std::optional<std::uint64_t> available_bytes(const std::filesystem::path& mount_point);

}  // namespace talvo::os
