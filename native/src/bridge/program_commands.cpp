// The program's command table. Adding a command is one line here.
#include "bridge/command_table.h"
#include "status/status_commands.h"

namespace talvo {

namespace {

constexpr CommandSpec commands[] = {
    {"pyrel_node_status", CommandKind::Sync, status::pyrel_node_status},
    {"pyrel_node_logs", CommandKind::Sync, status::pyrel_node_logs},
    {"media_server_status", CommandKind::Sync, status::media_server_status},
};

}  // namespace

std::span<const CommandSpec> program_commands() { return commands; }

}  // namespace talvo
