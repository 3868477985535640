#pragma once
// The games this program started that have not quit yet, by game id (shared state): a running
// game's folder is not removed under it.
#include <mutex>
#include <string>
#include <unordered_map>

namespace talvo::download {

class RunningGames {
public:
    void started(const std::string& game_id) {
        std::lock_guard lock(mutex_);
        ++running_[game_id];
    }
    void ended(const std::string& game_id) {
        std::lock_guard lock(mutex_);
        if (auto it = running_.find(game_id); it != running_.end() && --it->second == 0) running_.erase(it);
    }
    bool is_running(const std::string& game_id) const {
        std::lock_guard lock(mutex_);
        return running_.contains(game_id);
    }

private:
    mutable std::mutex mutex_;
    std::unordered_map<std::string, int> running_;
};

}  // namespace talvo::download
