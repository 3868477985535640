/*
 * Looks a command name up in the program table, then in the shell-service table, and refuses
 * unknown names and ungranted services. It runs the command on the calling thread or as a
 * thread-pool task. In both cases the reply callback gets one Result, and any thrown
 * std::exception becomes its error text.
 */
#include "bridge/dispatcher.h"

#include <exception>

namespace talvo {

namespace {

// Exact, case-sensitive comparison in table order, so the first entry with a name wins.
const CommandSpec* find_command(std::span<const CommandSpec> table, std::string_view name) {
    for (const CommandSpec& spec : table)
        if (spec.name == name) return &spec;
    return nullptr;
}

// Only std::exception-derived throws are caught. These include nlohmann conversion errors and the
// logic_error from reading an unregistered state type.
Result<Json> run_guarded(const CommandSpec& spec, Invocation& call) {
    // Library exceptions stop here and become the call's error text.
    try {
        return spec.run(call);
    } catch (const std::exception& error) {
        return fail(error.what());
    }
}

}  // namespace

Dispatcher::Dispatcher(HostContext& host, const StateRegistry& state, PermissionSet permissions, ThreadPool& runtime)
    : host_(host), state_(state), permissions_(std::move(permissions)), runtime_(runtime) {}

void Dispatcher::dispatch(const std::string& command, Json args, Reply reply) {
    // Program commands are searched first. A program command therefore shadows a shell service
    // with the same name and never goes through the permission set.
    const CommandSpec* spec = find_command(program_commands(), command);
    if (!spec) {
        spec = find_command(shell_services(), command);
        if (spec && !permissions_.allows(command)) {
            reply(fail("Command " + command + " not allowed by the permission set"));
            return;
        }
    }
    if (!spec) {
        reply(fail("Command " + command + " not found"));
        return;
    }
    if (spec->kind == CommandKind::Sync) {
        Invocation call{host_, state_, Arguments(command, std::move(args), host_)};
        reply(run_guarded(*spec, call));
        return;
    }
    // The task owns copies of the name, the arguments and the reply. The spec pointer stays valid
    // because both tables are static arrays.
    runtime_.post([this, spec, command, args = std::move(args), reply = std::move(reply)]() mutable {
        Invocation call{host_, state_, Arguments(command, std::move(args), host_)};
        reply(run_guarded(*spec, call));
    });
}

}  // namespace talvo
