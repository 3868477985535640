#pragma once
// Who is signed in to the page, as the page last told us: the play sessions that end are kept for
// that player until the backend has them. Shared state; the lock is held only to copy the id.
#include <mutex>
#include <optional>
#include <string>

namespace talvo::download {

class SignedInPlayer {
public:
    void set(std::optional<std::string> player_id) {
        std::lock_guard lock(mutex_);
        player_id_ = std::move(player_id);
    }
    std::optional<std::string> get() const {
        std::lock_guard lock(mutex_);
        return player_id_;
    }

private:
    mutable std::mutex mutex_;
    std::optional<std::string> player_id_;
};

}  // namespace talvo::download
