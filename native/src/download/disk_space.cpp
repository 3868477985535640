/*
 * Finds the free space for a path that may not exist yet. It climbs to the nearest existing
 * ancestor, picks the longest mount point that is a whole-component prefix of it, and asks that
 * volume for its available bytes.
 */
#include "download/disk_space.h"

#include "os/mounted_volumes.h"

namespace talvo::download {

namespace fs = std::filesystem;

namespace {

std::optional<fs::path> nearest_existing(fs::path path) {
    for (;;) {
        std::error_code error;
        if (fs::exists(fs::status(path, error))) return path;
        fs::path parent = path.parent_path();
        // An empty path, or a root that is its own parent, ends the climb without a result.
        if (path.empty() || parent == path) return std::nullopt;
        path = std::move(parent);
    }
}

}  // namespace

bool is_path_prefix(const fs::path& prefix, const fs::path& path) {
    auto at = path.begin();
    for (const fs::path& part : prefix) {
        // Empty elements are skipped on both sides, so "/mnt/" matches "/mnt/x". Whole components
        // are compared, so "/mnt/data" is no prefix of "/mnt/database".
        if (part.empty()) continue;  // a trailing separator
        while (at != path.end() && at->empty()) ++at;
        if (at == path.end() || *at != part) return false;
        ++at;
    }
    return true;
}

std::optional<std::uint64_t> free_space_at(const fs::path& path) {
    std::optional<fs::path> existing = nearest_existing(path);
    if (!existing) return std::nullopt;
    std::optional<fs::path> best;
    for (const fs::path& mount_point : os::mount_points()) {
        if (!is_path_prefix(mount_point, *existing)) continue;
        // Longest in bytes; the first one found wins a tie.
        if (!best || mount_point.native().size() > best->native().size()) best = mount_point;
    }
    if (!best) return std::nullopt;
    return os::available_bytes(*best);
}

}  // namespace talvo::download
