#pragma once
// Commands for installed games: list application bundles in a folder, launch a game.
#include "bridge/invocation.h"

namespace talvo::download {

Result<Json> scan_games_in_folder(Invocation& call);
Result<Json> launch_game(Invocation& call);

}  // namespace talvo::download
