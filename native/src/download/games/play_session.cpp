/*
 * Starts a game through the OS launcher, then waits on a detached thread for it to quit.
 * launch_game_at marks the game in RunningGames before the thread starts, and the thread unmarks
 * it. The session goes into the player's queue through keep_until_sent before the
 * game-session-ended event reaches the page.
 */
#include "download/games/play_session.h"

#include <chrono>
#include <thread>

#include <spdlog/spdlog.h>

#include "download/games/play_session_queue.h"
#include "download/games/running_games.h"
#include "download/games/signed_in_player.h"
#include "os/process_launcher.h"

namespace talvo::download {

namespace {

std::uint64_t milliseconds_since_epoch(std::chrono::system_clock::time_point time) {
    auto since = std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
    // A clock set before the epoch gives a negative count, which is clamped to 0 instead of
    // wrapping to a huge unsigned value.
    return since > 0 ? static_cast<std::uint64_t>(since) : 0;
}

// Written before the event, so a session survives the page or the program going away before the
// backend has it. Sessions of no one, and of no length, are never recorded.
void keep_until_sent(HostContext& app, const SignedInPlayer& player, const PlaySession& session) {
    std::optional<std::string> player_id = player.get();
    // The player is read when the game ends, so the session goes to whoever is signed in at that
    // moment.
    if (!player_id || session.seconds == 0) return;
    auto kept = play_session_queue_in(app.app_data_dir()).add(*player_id, session);
    // A failure to store is only logged, and the event is still emitted after this returns.
    if (!kept) spdlog::error("[play] could not keep the play session of {}: {}", session.game_id, kept.error());
}

}  // namespace

Json PlaySession::to_json() const {
    Json payload = Json::object();
    payload["gameId"] = game_id;
    payload["startedAt"] = started_at;
    payload["seconds"] = seconds;
    return payload;
}

Result<void> launch_game_at(HostContext& app, const SignedInPlayer& player, RunningGames& running,
                            const std::filesystem::path& path, const std::optional<std::string>& game_id) {
    std::error_code error;
    // status follows links, so a link whose target is gone counts as a path that does not exist.
    if (!std::filesystem::exists(std::filesystem::status(path, error))) return fail("Path does not exist: " + path.string());
    std::unique_ptr<os::RunningProcess> process = TRY(os::launch_application(path));
    // started_at is wall time for the record, while started is monotonic for the length. For
    // example, a run of 95.7 s from 5,000 ms gives startedAt 5000 and seconds 95.
    std::uint64_t started_at = milliseconds_since_epoch(std::chrono::system_clock::now());
    auto started = PlayClock::now();
    // The token keeps a command-line run alive until the session has been reported.
    if (game_id) running.started(*game_id);
    // The process handle moves into the thread, which owns it until wait returns. Because the
    // thread is detached, the launch returns without waiting for the game.
    std::thread([&app, &player, &running, process = std::move(process), game_id, started_at, started, work = app.background_work()] {
        process->wait();
        // Without a game id nothing was marked running, so nothing is unmarked, stored or
        // reported.
        if (!game_id) return;
        running.ended(*game_id);
        auto elapsed = PlayClock::now() - started;
        PlaySession session{*game_id, started_at,
                            static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::seconds>(elapsed).count())};
        keep_until_sent(app, player, session);
        app.emit("game-session-ended", session.to_json());
    }).detach();
    return {};
}

}  // namespace talvo::download
