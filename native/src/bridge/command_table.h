#pragma once
// The program's command table: one entry per command the page may call by name.
#include <span>
#include <string_view>

#include "bridge/invocation.h"
#include "core/json.h"
#include "core/result.h"

namespace talvo {

enum class CommandKind { Sync, Async };

using CommandFunction = Result<Json> (*)(Invocation&);

struct CommandSpec {
    std::string_view name;
    CommandKind kind;
    CommandFunction run;
};

// The program's own commands: always callable.
std::span<const CommandSpec> program_commands();
// Shell services ("plugin:<service>|<operation>"): callable only where the permission set grants them.
std::span<const CommandSpec> shell_services();

}  // namespace talvo
