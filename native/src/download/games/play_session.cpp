#include "download/games/play_session.h"

#include <chrono>
#include <thread>

#include "os/process_launcher.h"

namespace talvo::download {

namespace {

std::uint64_t milliseconds_since_epoch(std::chrono::system_clock::time_point time) {
    auto since = std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
    return since > 0 ? static_cast<std::uint64_t>(since) : 0;
}

}  // namespace

Json PlaySession::to_json() const {
    Json payload = Json::object();
    payload["gameId"] = game_id;
    payload["startedAt"] = started_at;
    payload["seconds"] = seconds;
    return payload;
}

Result<void> launch_game_at(HostContext& app, const std::filesystem::path& path, const std::optional<std::string>& game_id) {
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::status(path, error))) return fail("Path does not exist: " + path.string());
    std::unique_ptr<os::RunningProcess> process = TRY(os::launch_application(path));
    std::uint64_t started_at = milliseconds_since_epoch(std::chrono::system_clock::now());
    auto started = std::chrono::steady_clock::now();
    // The token keeps a command-line run alive until the session has been reported.
    std::thread([&app, process = std::move(process), game_id, started_at, started, work = app.background_work()] {
        process->wait();
        if (!game_id) return;
        auto elapsed = std::chrono::steady_clock::now() - started;
        PlaySession session{*game_id, started_at,
                            static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::seconds>(elapsed).count())};
        app.emit("game-session-ended", session.to_json());
    }).detach();
    return {};
}

}  // namespace talvo::download
