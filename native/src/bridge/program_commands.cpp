// The program's command table. Adding a command is one line here.
#include "bridge/command_table.h"
#include "download/download_commands.h"
#include "download/games/game_commands.h"
#include "services/fetchers/fetch_commands.h"
#include "status/status_commands.h"
#include "wallet/wallet_commands.h"

namespace talvo {

namespace {

// Maps each name the page may call to its function and to how it is run. Sync entries run on
// whatever thread calls dispatch, and the reply is given before dispatch returns. Async entries
// are posted to the shared thread pool and reply later from a worker. Lookup is a linear scan that
// takes the first match, so a repeated name never reaches its later entry. These entries are
// searched before the shell services and are never checked against the permission set. The array
// has static storage, so the entry pointer that an async task keeps stays valid for the whole run.
// Its size follows from the initializer, so one new line is the whole change.
constexpr CommandSpec commands[] = {
    {"pyrel_node_status", CommandKind::Sync, status::pyrel_node_status},
    {"pyrel_node_logs", CommandKind::Sync, status::pyrel_node_logs},
    {"media_server_status", CommandKind::Sync, status::media_server_status},
    {"wallet_has_wallet", CommandKind::Sync, wallet::wallet_has_wallet},
    {"wallet_create", CommandKind::Sync, wallet::wallet_create},
    {"wallet_import_private_key", CommandKind::Sync, wallet::wallet_import_private_key},
    {"wallet_import_mnemonic", CommandKind::Sync, wallet::wallet_import_mnemonic},
    {"wallet_unlock", CommandKind::Sync, wallet::wallet_unlock},
    {"wallet_try_auto_unlock", CommandKind::Sync, wallet::wallet_try_auto_unlock},
    {"wallet_lock", CommandKind::Sync, wallet::wallet_lock},
    {"wallet_is_unlocked", CommandKind::Sync, wallet::wallet_is_unlocked},
    {"wallet_get_address", CommandKind::Sync, wallet::wallet_get_address},
    {"wallet_sign_message", CommandKind::Sync, wallet::wallet_sign_message},
    {"wallet_sign_hash", CommandKind::Sync, wallet::wallet_sign_hash},
    {"wallet_change_password", CommandKind::Sync, wallet::wallet_change_password},
    {"wallet_remove", CommandKind::Sync, wallet::wallet_remove},
    {"download_game", CommandKind::Async, download::download_game},
    {"control_download", CommandKind::Sync, download::control_download},
    {"retry_download_now", CommandKind::Sync, download::retry_download_now},
    {"set_download_limit", CommandKind::Sync, download::set_download_limit},
    {"available_disk_space", CommandKind::Sync, download::available_disk_space},
    {"uninstall_game", CommandKind::Sync, download::uninstall_game},
    {"installed_game_size", CommandKind::Async, download::installed_game_size},
    {"verify_game", CommandKind::Async, download::verify_game},
    {"scan_games_in_folder", CommandKind::Sync, download::scan_games_in_folder},
    {"launch_game", CommandKind::Sync, download::launch_game},
    {"list_installed_games", CommandKind::Sync, download::list_installed_games},
    {"set_play_session_player", CommandKind::Sync, download::set_play_session_player},
    {"pending_play_sessions", CommandKind::Sync, download::pending_play_sessions},
    {"remove_play_session", CommandKind::Sync, download::remove_play_session},
    {"read_library_cache", CommandKind::Sync, download::read_library_cache},
    {"write_library_cache", CommandKind::Sync, download::write_library_cache},
    {"fetch_user_cp", CommandKind::Async, fetchers::fetch_user_cp},
    {"fetch_user_cp_transactions", CommandKind::Async, fetchers::fetch_user_cp_transactions},
    {"fetch_talvo_user", CommandKind::Async, fetchers::fetch_talvo_user},
    {"fetch_grovehall_hot_posts", CommandKind::Async, fetchers::fetch_grovehall_hot_posts},
    {"fetch_grovehall_club_posts", CommandKind::Async, fetchers::fetch_grovehall_club_posts},
};

}  // namespace

// The span views the static array in place, in declaration order, which is also the order lookups
// scan.
std::span<const CommandSpec> program_commands() { return commands; }

}  // namespace talvo
