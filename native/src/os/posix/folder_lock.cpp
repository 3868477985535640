/*
 * Takes an exclusive flock on a folder's own descriptor, either waiting or not, and keeps that
 * descriptor open inside a FolderLock for as long as the lock lives.
 */
#include "os/posix/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace talvo::os {

namespace {

enum class Blocking { Wait, DoNotWait };

// The open folder locked, -1 while another holder has it, or the system's error.
Result<int> lock_folder(const std::filesystem::path& folder, Blocking blocking) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return fail(std::strerror(errno));
    int operation = LOCK_EX | (blocking == Blocking::DoNotWait ? LOCK_NB : 0);
    while (::flock(fd, operation) != 0) {
        if (errno == EINTR) continue;
        int cause = errno;
        ::close(fd);
        // The descriptor is closed on every failure. Only a contended attempt maps to -1; every
        // other cause becomes an error.
        if (cause == EWOULDBLOCK) return -1;
        return fail(std::strerror(cause));
    }
    return fd;
}

}  // namespace

Result<FolderLock> FolderLock::take(const std::filesystem::path& folder) {
    return FolderLock(TRY(lock_folder(folder, Blocking::Wait)));
}

Result<std::optional<FolderLock>> FolderLock::try_take(const std::filesystem::path& folder) {
    int fd = TRY(lock_folder(folder, Blocking::DoNotWait));
    if (fd < 0) return std::optional<FolderLock>{};
    return std::optional<FolderLock>(FolderLock(fd));
}

FolderLock::~FolderLock() {
    // A moved-from lock holds -1. Closing the descriptor releases the lock.
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace talvo::os
