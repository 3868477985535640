#pragma once
// Another program holding a folder's advisory lock: a forked child takes it (flock on the folder)
// and keeps it until told to let go, so tests see what a second process on one data folder sees.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

namespace talvo::testing {

class LockHolder {
public:
    explicit LockHolder(const std::filesystem::path& folder) {
        int locked[2], release[2];
        if (::pipe(locked) != 0) throw std::runtime_error("pipe");
        if (::pipe(release) != 0) throw std::runtime_error("pipe");
        child_ = ::fork();
        if (child_ < 0) throw std::runtime_error("fork");
        if (child_ == 0) {
            // Only async-signal-safe calls in the child of a threaded process. The write end of
            // `release` must close here too, or the read below never sees its end.
            ::close(release[1]);
            ::close(locked[0]);
            int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            char byte = fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
            (void)!::write(locked[1], &byte, 1);
            (void)!::read(release[0], &byte, 1);
            ::_exit(0);
        }
        ::close(locked[1]);
        ::close(release[0]);
        release_ = release[1];
        char byte = 'n';
        (void)!::read(locked[0], &byte, 1);
        ::close(locked[0]);
        if (byte != 'y') {
            let_go();
            throw std::runtime_error("the child could not take the lock");
        }
    }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;
    ~LockHolder() { let_go(); }

    // The child exits, and the kernel drops its lock with it.
    void let_go() {
        if (release_ < 0) return;
        ::close(release_);
        release_ = -1;
        ::waitpid(child_, nullptr, 0);
    }

private:
    pid_t child_ = -1;
    int release_ = -1;
};

}  // namespace talvo::testing
