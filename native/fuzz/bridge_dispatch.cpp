// Page calls as a hostile page may send them: any JSON value to any command of the table that
// stays on this machine, and to names the table does not hold, through the real dispatcher and
// shared state (the wallet stays locked, so its commands run up to the lock). Every call answers
// exactly once, with a value or a non-empty error text. The argument readers are also run on
// every member of the value.
//
// Input: the first byte picks the command (past the table's end, the name is the rest's "command"
// member), the rest is the JSON text of the arguments.
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "bridge/command_table.h"
#include "tests/support/recording_host.h"

using namespace talvo;

namespace {

// Commands that reach the network, start processes, open dialogs or take seconds by design
// (password hashing) stay out: the first three are not the dispatcher's to test here, the last
// would leave the fuzzer a handful of runs a second.
constexpr std::array commands = {
    "available_disk_space", "control_download", "media_server_status", "pyrel_node_logs", "pyrel_node_status",
    "plugin:app|identifier", "plugin:app|name", "plugin:app|version", "plugin:path|app_data_dir",
    "plugin:http|fetch_cancel", "plugin:http|fetch_cancel_body", "plugin:http|fetch_read_body",
    "wallet_get_address", "wallet_has_wallet", "wallet_is_unlocked", "wallet_sign_hash", "wallet_sign_message",
};

std::filesystem::path data_dir;

void remove_data_dir() {
    std::error_code ignored;
    std::filesystem::remove_all(data_dir, ignored);
}

testing::CommandRunner& runner() {
    static testing::CommandRunner* instance = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "talvo-fuzz-bridge-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        data_dir = pattern;
        std::atexit(remove_data_dir);
        return new testing::CommandRunner(data_dir);
    }();
    return *instance;
}

bool in_table(std::span<const CommandSpec> table, std::string_view name) {
    for (const CommandSpec& spec : table)
        if (spec.name == name) return true;
    return false;
}

void read_every_member(const std::string& command, const Json& args) {
    testing::RecordingHost& host = runner().host;
    Arguments arguments(command, args, host);
    if (!args.is_object()) return;
    for (const auto& [key, value] : args.items()) {
        (void)arguments.string(key);
        (void)arguments.optional_string(key);
        (void)arguments.u32(key);
        (void)arguments.boolean(key);
        (void)arguments.optional_boolean(key);
        (void)arguments.optional_u64(key);
        (void)arguments.channel(key);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    Json args = Json::parse(reinterpret_cast<const char*>(data + 1), reinterpret_cast<const char*>(data + size), nullptr, false);
    if (args.is_discarded()) return 0;
    std::string command;
    if (data[0] < commands.size()) {
        command = commands[data[0]];
    } else {
        const Json* named = args.is_object() && args.contains("command") ? &args["command"] : nullptr;
        command = named && named->is_string() ? named->get<std::string>() : "no_such_command";
        if (in_table(program_commands(), command) || in_table(shell_services(), command)) command = "no_such_command";
    }
    read_every_member(command, args);
    auto answer = runner().call(command, args);
    if (!answer && answer.error().empty()) __builtin_trap();
    return 0;
}
