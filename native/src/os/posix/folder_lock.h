#pragma once
// An advisory lock on a folder (flock on the folder itself, so nothing is created in it): programs
// that share a data folder take it before they write files there that must have one writer. The
// kernel drops it when its holder closes or dies, so a crash never leaves a stale lock behind.
// Every holder is an open of its own: a second holder in the same process conflicts as well.
#include <filesystem>
#include <optional>
#include <utility>

#include "core/result.h"

namespace talvo::os {

class FolderLock {
public:
    // Waits until the lock is free; the error is the system's text.
    [[nodiscard]] static Result<FolderLock> take(const std::filesystem::path& folder);
    // None while someone else holds it; the error is the system's text.
    [[nodiscard]] static Result<std::optional<FolderLock>> try_take(const std::filesystem::path& folder);

    FolderLock(FolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FolderLock& operator=(FolderLock&&) = delete;
    FolderLock(const FolderLock&) = delete;
    ~FolderLock();

private:
    explicit FolderLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace talvo::os
