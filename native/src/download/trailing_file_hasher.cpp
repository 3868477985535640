/*
 * Runs SHA-256 on a second thread behind a file writer: start opens the file and launches run,
 * advance raises the count of bytes the thread may read, and finish waits for the digest. The
 * writer and the thread share available_ and the flags under mutex_ and wake each other through
 * changed_; reading and hashing happen outside the lock, so advance never waits on the disk.
 */
#include "download/trailing_file_hasher.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace talvo::download {

namespace {
constexpr std::size_t block_size = 64 * 1024;
}

Result<std::unique_ptr<TrailingFileHasher>> TrailingFileHasher::start(const std::filesystem::path& path,
                                                                      std::uint64_t available) {
    UniqueFd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file) return fail(std::strerror(errno));
    std::unique_ptr<TrailingFileHasher> hasher(new TrailingFileHasher(std::move(file), available));
    // The thread holds a raw pointer, which is why the object lives behind unique_ptr and the
    // destructor joins before any member is destroyed.
    hasher->thread_ = std::thread([raw = hasher.get()] { raw->run(); });
    return hasher;
}

TrailingFileHasher::TrailingFileHasher(UniqueFd file, std::uint64_t available)
    : file_(std::move(file)), available_(available) {}

TrailingFileHasher::~TrailingFileHasher() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    // The thread sees stopping_ only between ranges, so the join may wait for the range under way.
    if (thread_.joinable()) thread_.join();
}

void TrailingFileHasher::advance(std::uint64_t available) {
    {
        std::lock_guard lock(mutex_);
        available_ = available;
    }
    changed_.notify_all();
}

Result<std::string> TrailingFileHasher::finish(std::uint64_t total) {
    {
        std::unique_lock lock(mutex_);
        available_ = total;
        finishing_ = true;
        changed_.notify_all();
        changed_.wait(lock, [this] { return done_; });
    }
    // Once joined, the thread no longer touches hash_ or error_, so they are read here without the
    // lock.
    thread_.join();
    if (error_) return fail(*error_);
    return hash_.finish_hex();
}

void TrailingFileHasher::run() {
    std::uint64_t hashed = 0;
    for (;;) {
        std::uint64_t target;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return stopping_ || finishing_ || available_ > hashed; });
            if (stopping_) return;
            target = available_;
            if (hashed >= target && finishing_) {
                done_ = true;
                changed_.notify_all();
                return;
            }
        }
        // Hashed outside the lock so advance can proceed meanwhile; with 1 MB already available at
        // start, the first pass hashes bytes 0 to 1 MB at once.
        if (!hash_range(hashed, target)) {
            std::lock_guard lock(mutex_);
            done_ = true;
            changed_.notify_all();
            return;
        }
        hashed = target;
    }
}

bool TrailingFileHasher::hash_range(std::uint64_t from, std::uint64_t to) {
    std::array<char, block_size> block;
    while (from < to) {
        std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(block.size(), to - from));
        // pread leaves the descriptor's position alone; a 150,000-byte range is read as 65,536,
        // 65,536 and 18,928 bytes.
        ssize_t count = ::pread(file_.get(), block.data(), wanted, static_cast<off_t>(from));
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) {
            std::string error = count < 0 ? std::strerror(errno) : "Unexpected end of file";
            std::lock_guard lock(mutex_);
            error_ = std::move(error);
            return false;
        }
        hash_.update({block.data(), static_cast<std::size_t>(count)});
        from += static_cast<std::uint64_t>(count);
    }
    return true;
}

}  // namespace talvo::download
