/*
 * Lists mount points and their free space through BSD statfs calls.
 */
#include "os/mounted_volumes.h"

#include <sys/mount.h>
#include <sys/param.h>

namespace talvo::os {

std::vector<std::filesystem::path> mount_points() {
    std::vector<std::filesystem::path> points;
    struct statfs* mounts = nullptr;
    // MNT_NOWAIT uses cached statistics. A failure returns 0, which leaves the list empty.
    int count = getmntinfo(&mounts, MNT_NOWAIT);
    for (int i = 0; i < count; ++i) points.emplace_back(mounts[i].f_mntonname);
    return points;
}

std::optional<std::uint64_t> available_bytes(const std::filesystem::path& mount_point) {
    struct statfs info {};
    if (::statfs(mount_point.c_str(), &info) != 0) return std::nullopt;
    // f_bavail counts the blocks free to unprivileged users: 1000 blocks of 4096 bytes give
    // 4096000.
    return static_cast<std::uint64_t>(info.f_bavail) * info.f_bsize;
}

}  // namespace talvo::os
