#pragma once
// Hashes a file while it is being written: a thread of its own reads the bytes the writer has
// already put in the file (from the page cache, so no copy in the writer's path) and feeds them to
// SHA-256. A resumed download's earlier bytes are hashed the same way, at the start.
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "core/result.h"
#include "download/sha256.h"
#include "download/unique_fd.h"

namespace talvo::download {

class TrailingFileHasher {
public:
    // `available` bytes are in the file already.
    static Result<std::unique_ptr<TrailingFileHasher>> start(const std::filesystem::path& path, std::uint64_t available);
    // Stops the thread without waiting for the rest of the file.
    ~TrailingFileHasher();
    TrailingFileHasher(const TrailingFileHasher&) = delete;
    TrailingFileHasher& operator=(const TrailingFileHasher&) = delete;

    // The file now holds `available` bytes.
    void advance(std::uint64_t available);
    // Waits until the first `total` bytes are hashed; the digest in lowercase hexadecimal, or the
    // system's text for a read failure.
    Result<std::string> finish(std::uint64_t total);

private:
    TrailingFileHasher(UniqueFd file, std::uint64_t available);
    void run();
    // Hashes [from, to) of the file; false with `error_` set on failure.
    bool hash_range(std::uint64_t from, std::uint64_t to);

    UniqueFd file_;
    Sha256 hash_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::uint64_t available_;
    bool finishing_ = false;
    bool stopping_ = false;
    bool done_ = false;
    std::optional<std::string> error_;
    std::thread thread_;
};

}  // namespace talvo::download
