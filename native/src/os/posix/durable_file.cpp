/*
 * Writes a file through a temporary sibling that is flushed, closed and renamed over the target,
 * then flushes the directory. It also builds directory chains with a chosen mode. FileDescriptor
 * closes descriptors on every early return, and write_all keeps writing after short writes and
 * interrupts. Every failure becomes the strerror text of errno.
 */
#include "os/posix/durable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace talvo::os {

namespace {

std::unexpected<std::string> os_error() { return fail(std::strerror(errno)); }

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    // Closing can report a delayed write error, so callers that wrote check it.
    bool close() {
        int fd = fd_;
        // Cleared before closing so the destructor never closes the number again, even when close
        // fails.
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

Result<void> sync_directory(const std::filesystem::path& directory) {
    FileDescriptor fd(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0 || ::fsync(fd.get()) != 0) return os_error();
    return {};
}

}  // namespace

Result<void> replace_file_durably(const std::filesystem::path& path, std::string_view bytes, mode_t mode) {
    std::filesystem::path directory = path.parent_path();
    std::string temporary_name = ".";
    temporary_name += path.filename().string();
    // E.g. /data/config.json gives /data/.config.json.XXXXXX. mkstemp replaces the six X
    // characters in the buffer itself, which is why the buffer is passed writable.
    temporary_name += ".XXXXXX";
    std::string temporary = (directory / temporary_name).string();
    // mkstemp creates the file with mode 0600 and O_EXCL, so nobody else can have it open.
    FileDescriptor fd(::mkstemp(temporary.data()));
    if (fd.get() < 0) return os_error();

    auto abandon = [&]() {
        // unlink may overwrite errno, so the cause of the first failure is kept for the message.
        int saved = errno;
        ::unlink(temporary.c_str());
        errno = saved;
        return os_error();
    };
    // The data must reach disk and close must succeed before the rename, or a crash could leave
    // the target holding incomplete contents.
    if (::fchmod(fd.get(), mode) != 0 || !write_all(fd.get(), bytes) || ::fsync(fd.get()) != 0 || !fd.close()) return abandon();
    if (::rename(temporary.c_str(), path.c_str()) != 0) return abandon();
    // A failure here is reported as an error although the new file is already in place.
    return sync_directory(directory);
}

Result<void> create_directories_with_mode(const std::filesystem::path& directory, mode_t mode) {
    std::filesystem::path partial;
    for (const auto& component : directory) {
        partial /= component;
        struct stat info;
        if (::stat(partial.c_str(), &info) == 0) continue;
        // EEXIST is tolerated for a component that appears between the stat and the mkdir.
        if (::mkdir(partial.c_str(), mode) != 0 && errno != EEXIST) return os_error();
    }
    struct stat info;
    if (::stat(directory.c_str(), &info) != 0) return os_error();
    // An existing non-directory at the full path fails with ENOTDIR's text.
    if (!S_ISDIR(info.st_mode)) {
        errno = ENOTDIR;
        return os_error();
    }
    return {};
}

}  // namespace talvo::os
