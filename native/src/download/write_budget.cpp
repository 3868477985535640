#include "download/write_budget.h"

namespace talvo::download {

namespace {
// Game builds rarely unpack to more than a few times their size; a zip bomb does to thousands.
constexpr std::uint64_t declared_size_multiple = 64;
}  // namespace

WriteBudget::WriteBudget(std::uint64_t available, std::uint64_t free_space_margin, std::optional<std::uint64_t> declared_size)
    : space_left_(available > free_space_margin ? available - free_space_margin : 0) {
    if (declared_size)
        size_left_ = *declared_size > UINT64_MAX / declared_size_multiple ? UINT64_MAX : *declared_size * declared_size_multiple;
}

Result<void> WriteBudget::spend(std::uint64_t bytes) {
    std::lock_guard lock(mutex_);
    if (bytes > size_left_) return fail("The archive unpacks to far more than the build's declared size");
    if (bytes > space_left_) return fail("Not enough free disk space to unpack the game");
    size_left_ -= bytes;
    space_left_ -= bytes;
    return {};
}

}  // namespace talvo::download
