#pragma once
// A launched game and the play session it makes: started, waited for on a thread of its own, kept
// for the signed-in player until the backend confirms it, and reported with the
// "game-session-ended" event when it ends.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "bridge/host_context.h"
#include "core/result.h"

namespace talvo::download {
class RunningGames;
class SignedInPlayer;
}

namespace talvo::download {

// Play time is measured on the monotonic clock (CLOCK_MONOTONIC on Linux), which stands still while
// the machine is suspended: a game left open overnight on a sleeping laptop does not count the night.
using PlayClock = std::chrono::steady_clock;

struct PlaySession {
    std::string game_id;
    std::uint64_t started_at = 0;  // wall clock, milliseconds since the epoch
    std::uint64_t seconds = 0;     // monotonic, whole seconds

    Json to_json() const;
};

// "Path does not exist: <path>" when nothing is there; the system's text when the process cannot
// be started. Returns once the game has started; without a game id no event follows. `player` and
// `running` outlive the game (they are shared state); the game counts as running until it quits.
Result<void> launch_game_at(HostContext& app, const SignedInPlayer& player, RunningGames& running,
                            const std::filesystem::path& path, const std::optional<std::string>& game_id);

}  // namespace talvo::download
