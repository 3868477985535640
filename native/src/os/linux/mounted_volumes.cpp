/*
 * Lists the mount points of this process's mount namespace from /proc/self/mounts, and reports how
 * much space an unprivileged user can still write on one of them.
 */
#include "os/mounted_volumes.h"

#include <mntent.h>
#include <sys/statvfs.h>

#include <array>
#include <cstdio>

namespace talvo::os {

std::vector<std::filesystem::path> mount_points() {
    std::vector<std::filesystem::path> points;
    FILE* table = setmntent("/proc/self/mounts", "r");
    if (!table) return points;
    mntent entry{};
    // getmntent_r parses each line into this buffer, and the entry's strings point into it, so
    // each mount point is copied before the next line is read.
    std::array<char, 4096> buffer{};
    while (getmntent_r(table, &entry, buffer.data(), static_cast<int>(buffer.size())))
        points.emplace_back(entry.mnt_dir);
    endmntent(table);
    return points;
}

std::optional<std::uint64_t> available_bytes(const std::filesystem::path& mount_point) {
    struct statvfs info {};
    if (::statvfs(mount_point.c_str(), &info) != 0) return std::nullopt;
    // f_bavail leaves out the blocks reserved for root; multiplying by the fragment size gives
    // bytes.
    return static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize;
}

}  // namespace talvo::os
