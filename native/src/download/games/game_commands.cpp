#include "download/games/game_commands.h"

#include "download/games/game_scan.h"
#include "download/games/play_session.h"

namespace talvo::download {

Result<Json> scan_games_in_folder(Invocation& call) {
    std::string folder = TRY(call.args.string("folderPath"));
    std::vector<ScannedGame> games = TRY(scan_games(folder));
    Json list = Json::array();
    for (const ScannedGame& game : games) list.push_back(game.to_json());
    return list;
}

Result<Json> launch_game(Invocation& call) {
    std::string path = TRY(call.args.string("path"));
    std::optional<std::string> game_id = TRY(call.args.optional_string("gameId"));
    TRY_VOID(launch_game_at(call.app, path, game_id));
    return Json(nullptr);
}

}  // namespace talvo::download
