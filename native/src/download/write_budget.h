#pragma once
// How many bytes an extraction may still write: the file system's free space less a margin, and a
// multiple of the build's declared size when the page gave one. Shared by the threads that unpack.
#include <cstdint>
#include <mutex>
#include <optional>

#include "core/result.h"

namespace talvo::download {

class WriteBudget {
public:
    WriteBudget(std::uint64_t available, std::uint64_t free_space_margin, std::optional<std::uint64_t> declared_size);

    // Takes `bytes` from the budget, or fails with the reason the extraction stops.
    Result<void> spend(std::uint64_t bytes);

private:
    std::mutex mutex_;
    std::uint64_t space_left_;
    std::uint64_t size_left_ = UINT64_MAX;
};

}  // namespace talvo::download
