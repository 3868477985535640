#pragma once
// Play sessions that ended but are not yet confirmed by the backend, kept on disk until the page
// reports them sent. Each one belongs to the player who was signed in when it ended, so a player
// who signs in later never sends someone else's time. A session is known by its game and start
// time: adding it again changes nothing, and the backend counts a replay once.
//
// The file is replaced as a whole under an advisory lock on its folder, so a crash leaves either
// the old or the new list, and two programs on one data folder take turns.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"
#include "download/games/play_session.h"

namespace talvo::download {

class PlaySessionQueue {
public:
    // `folder` is created (private to the user) on the first change.
    explicit PlaySessionQueue(std::filesystem::path folder) : folder_(std::move(folder)) {}

    [[nodiscard]] Result<void> add(std::string_view player_id, const PlaySession& session);
    // The player's sessions, oldest start first.
    [[nodiscard]] Result<std::vector<PlaySession>> pending(std::string_view player_id) const;
    // Forgets one of the player's sessions; nothing happens when it is not there.
    [[nodiscard]] Result<void> remove(std::string_view player_id, std::string_view game_id, std::uint64_t started_at);

    std::filesystem::path file() const { return folder_ / "pending.json"; }

private:
    std::filesystem::path folder_;
};

// The queue of a data folder.
PlaySessionQueue play_session_queue_in(const std::filesystem::path& app_data_dir);

}  // namespace talvo::download
