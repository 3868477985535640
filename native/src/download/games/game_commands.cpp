/*
 * Handlers for the page's game commands: each reads its named arguments from call.args, where TRY
 * returns the first missing or mistyped one as the error, calls a game helper rooted at the app
 * data folder, and turns the result into Json. Lists come back as Json arrays, and commands with
 * nothing to report return null. State shared between calls, such as running games, active
 * downloads and the signed-in player, is reached through call.shared.
 */
#include "download/games/game_commands.h"

#include "download/download_manager.h"
#include "download/games/game_scan.h"
#include "download/games/install_manifest.h"
#include "download/games/install_record.h"
#include "download/games/library_cache.h"
#include "download/games/play_session.h"
#include "download/games/play_session_queue.h"
#include "download/games/running_games.h"
#include "download/games/signed_in_player.h"
#include "download/games/uninstall.h"
#include "download/install_layout.h"
#include "download/progress_reporter.h"

namespace talvo::download {

Result<Json> scan_games_in_folder(Invocation& call) {
    std::string folder = TRY(call.args.string("folderPath"));
    std::vector<ScannedGame> games = TRY(scan_games(folder));
    Json list = Json::array();
    for (const ScannedGame& game : games) list.push_back(game.to_json());
    return list;
}

Result<Json> list_installed_games(Invocation& call) {
    std::optional<std::string> root = TRY(call.args.optional_string("installRoot"));
    std::vector<InstalledFolder> folders = TRY(installed_folders(games_folder(root, call.app.app_data_dir())));
    Json list = Json::array();
    for (const InstalledFolder& folder : folders) list.push_back(folder.to_json());
    return list;
}

Result<Json> launch_game(Invocation& call) {
    std::string path = TRY(call.args.string("path"));
    std::optional<std::string> game_id = TRY(call.args.optional_string("gameId"));
    TRY_VOID(launch_game_at(call.app, call.shared<SignedInPlayer>(), call.shared<RunningGames>(), path, game_id));
    return Json(nullptr);
}

Result<Json> uninstall_game(Invocation& call) {
    std::string game_id = TRY(call.args.string("gameId"));
    // Both guards are read once, when the command arrives, and are passed as plain values;
    // uninstall_installed_game decides what to do with them.
    UninstallGuards guards{call.shared<RunningGames>().is_running(game_id), call.shared<DownloadManager>().is_downloading(game_id)};
    return Json(TRY(uninstall_installed_game(call.app.app_data_dir(), game_id, guards)));
}

Result<Json> installed_game_size(Invocation& call) {
    std::string game_id = TRY(call.args.string("gameId"));
    return Json(TRY(installed_game_size(call.app.app_data_dir(), game_id)));
}

Result<Json> verify_game(Invocation& call) {
    ChannelPtr channel = TRY(call.args.channel("onProgress"));
    std::string game_id = TRY(call.args.string("gameId"));
    std::optional<InstallRecord> record = TRY(read_install_record(call.app.app_data_dir(), game_id));
    // The record is read before the download check, so a game this program never installed gets
    // this message even while it is downloading.
    if (!record) return fail("This game was not installed by this program");
    if (call.shared<DownloadManager>().is_downloading(game_id)) return fail("The game is downloading");
    ProgressReporter reporter(std::move(channel), game_id);
    // Hashing progress goes out throttled, so not every callback becomes a message.
    VerifyReport report = verify_manifest(record->install_dir, record->files, [&](std::uint64_t hashed, std::uint64_t total) {
        reporter.throttled("verifying", hashed, total);
    });
    // The total is summed from the manifest's sizes and sent once without throttling, so the page
    // ends on a full bar even when the throttle dropped the last update; files of 100 and 50 bytes
    // give "verifying" with 150 of 150.
    std::uint64_t total = 0;
    for (const ManifestFile& file : record->files) total += file.size;
    reporter.send("verifying", total, total);
    return report.to_json();
}

Result<Json> set_play_session_player(Invocation& call) {
    std::optional<std::string> player_id = TRY(call.args.optional_string("playerId"));
    // An empty playerId counts as no player, the same as leaving it out.
    if (player_id && player_id->empty()) player_id.reset();
    call.shared<SignedInPlayer>().set(std::move(player_id));
    return Json(nullptr);
}

Result<Json> pending_play_sessions(Invocation& call) {
    std::string player_id = TRY(call.args.string("playerId"));
    std::vector<PlaySession> sessions = TRY(play_session_queue_in(call.app.app_data_dir()).pending(player_id));
    Json list = Json::array();
    for (const PlaySession& session : sessions) list.push_back(session.to_json());
    return list;
}

Result<Json> remove_play_session(Invocation& call) {
    std::string player_id = TRY(call.args.string("playerId"));
    std::string game_id = TRY(call.args.string("gameId"));
    // Player, game and start time together name the session to remove.
    std::uint64_t started_at = TRY(call.args.u64("startedAt"));
    TRY_VOID(play_session_queue_in(call.app.app_data_dir()).remove(player_id, game_id, started_at));
    return Json(nullptr);
}

Result<Json> read_library_cache(Invocation& call) { return download::read_library_cache(library_cache_file(call.app.app_data_dir())); }

Result<Json> write_library_cache(Invocation& call) {
    // The cache argument is taken as raw Json and handed on without being read field by field
    // here.
    TRY_VOID(download::write_library_cache(library_cache_file(call.app.app_data_dir()), call.args.raw("cache")));
    return Json(nullptr);
}

}  // namespace talvo::download
