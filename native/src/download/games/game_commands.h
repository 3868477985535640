#pragma once
// Commands for installed games: list application bundles in a folder and the installed games'
// folders, uninstall or verify a game the program installed, launch a game, keep play sessions until the backend has them, keep the library for
// use with no backend.
#include "bridge/invocation.h"

namespace talvo::download {

Result<Json> scan_games_in_folder(Invocation& call);
Result<Json> list_installed_games(Invocation& call);
Result<Json> uninstall_game(Invocation& call);
Result<Json> installed_game_size(Invocation& call);
Result<Json> verify_game(Invocation& call);
Result<Json> launch_game(Invocation& call);
Result<Json> set_play_session_player(Invocation& call);
Result<Json> pending_play_sessions(Invocation& call);
Result<Json> remove_play_session(Invocation& call);
Result<Json> read_library_cache(Invocation& call);
Result<Json> write_library_cache(Invocation& call);

}  // namespace talvo::download
