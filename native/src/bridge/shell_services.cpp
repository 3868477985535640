// Shell services the page may call, each still subject to the permission set. Adding one is one line here.
#include "bridge/command_table.h"
#include "services/app_info/app_info_commands.h"
#include "services/deep_links/deep_link_commands.h"
#include "services/dialogs/dialog_commands.h"
#include "services/http/http_commands.h"
#include "services/opener/opener_commands.h"
#include "services/process/process_commands.h"
#include "services/updater/updater_commands.h"

namespace talvo {

namespace {

// Anything that waits (on the network, the user or the desktop) is async and never blocks the UI thread.
constexpr CommandSpec services[] = {
    {"plugin:app|version", CommandKind::Sync, app_info::version},
    {"plugin:app|name", CommandKind::Sync, app_info::name},
    {"plugin:app|identifier", CommandKind::Sync, app_info::identifier},
    {"plugin:path|app_data_dir", CommandKind::Sync, app_info::app_data_dir},
    {"plugin:opener|open_url", CommandKind::Async, opener::open_url},
    {"plugin:opener|reveal_item_in_dir", CommandKind::Async, opener::reveal_item_in_dir},
    {"plugin:dialog|message", CommandKind::Async, dialogs::message},
    {"plugin:dialog|open", CommandKind::Async, dialogs::open},
    {"plugin:http|fetch", CommandKind::Sync, http::fetch},
    {"plugin:http|fetch_send", CommandKind::Async, http::fetch_send},
    {"plugin:http|fetch_read_body", CommandKind::Async, http::fetch_read_body},
    {"plugin:http|fetch_cancel", CommandKind::Sync, http::fetch_cancel},
    {"plugin:http|fetch_cancel_body", CommandKind::Sync, http::fetch_cancel_body},
    {"plugin:updater|check", CommandKind::Async, updater::check},
    {"plugin:updater|download", CommandKind::Async, updater::download},
    {"plugin:updater|install", CommandKind::Async, updater::install},
    {"plugin:updater|download_and_install", CommandKind::Async, updater::download_and_install},
    {"plugin:process|restart", CommandKind::Async, process::restart},
    {"plugin:deep-link|get_current", CommandKind::Sync, deep_links::get_current},
};

}  // namespace

std::span<const CommandSpec> shell_services() { return services; }

}  // namespace talvo
