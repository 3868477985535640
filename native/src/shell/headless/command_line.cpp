/*
 * Runs dispatcher commands without a window and writes their results to stdout. run_command_line
 * checks the arguments and builds a Runtime with a CommandLineHost. It then either runs one
 * --invoke command or reads --batch requests from stdin. Answers, events and channel messages all
 * pass through Output, one line each. PendingWork counts every dispatched command and every piece
 * of background work, so the process returns only after all of them end. Exit statuses are 0 for
 * success, 1 for a failed --invoke command, 2 for usage or argument JSON errors and 3 for a
 * startup failure.
 */
#include "shell/headless/command_line.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <condition_variable>
#include <iostream>
#include <mutex>
#include <string_view>

#include <spdlog/spdlog.h>

#include "app/shared_state.h"
#include "bridge/dispatcher.h"
#include "config/app_config.h"
#include "logging/logging.h"
#include "os/app_dirs.h"
#include "os/running_program.h"
#include "services/host_services.h"

namespace talvo {

namespace {

// Serialises every output line: answers, channel messages and events come from several threads.
class Output {
public:
    void line(const Json& value) {
        std::lock_guard lock(mutex_);
        // Compact one-line JSON with non-ASCII left unescaped; invalid UTF-8 is replaced rather
        // than thrown on. Flushing each line lets a reader act on it at once.
        std::cout << value.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n' << std::flush;
    }
    void text(const std::string& value) {
        std::lock_guard lock(mutex_);
        std::cout << value << '\n' << std::flush;
    }

private:
    std::mutex mutex_;
};

// Counts unfinished work (answers not yet given, watchers still running) so the process exits only
// once everything it started has finished.
class PendingWork {
public:
    void begin() {
        std::lock_guard lock(mutex_);
        ++count_;
    }
    void end() {
        std::lock_guard lock(mutex_);
        // Only the step down to zero wakes waiters, so begin and end must come in pairs.
        if (--count_ == 0) done_.notify_all();
    }
    void wait() {
        std::unique_lock lock(mutex_);
        // Returns at once when nothing is pending.
        done_.wait(lock, [this] { return count_ == 0; });
    }

private:
    std::mutex mutex_;
    std::condition_variable done_;
    int count_ = 0;
};

constexpr std::string_view channel_marker = "__channel__";

class PrintingChannel final : public Channel {
public:
    PrintingChannel(Output& output, std::string key, Json request_id)
        : output_(output), key_(std::move(key)), request_id_(std::move(request_id)) {}
    void send(const Json& message) override {
        Json line = Json::object();
        // For --invoke the id is null and the line has no id key; in batch mode it is the
        // request's index.
        if (!request_id_.is_null()) line["id"] = request_id_;
        line["channel"] = key_;
        line["message"] = message;
        output_.line(line);
    }

private:
    Output& output_;
    std::string key_;
    Json request_id_;
};

class CommandLineHost final : public HostContext {
public:
    CommandLineHost(Output& output, PendingWork& pending, std::filesystem::path data_dir)
        : output_(output), pending_(pending), data_dir_(std::move(data_dir)) {}

    std::filesystem::path app_data_dir() const override { return data_dir_; }

    void emit(std::string_view event, const Json& payload) override {
        Json line = Json::object();
        line["event"] = event;
        line["payload"] = payload;
        output_.line(line);
    }

    ChannelPtr open_channel(std::string_view key, const Json& token) override {
        if (!token.is_object() || !token.contains(channel_marker)) return nullptr;
        // The channel prints under the command's key, tagged with the id that attach_channels
        // stored in the token.
        return std::make_shared<PrintingChannel>(output_, std::string(key), token[channel_marker]);
    }

    std::shared_ptr<void> background_work() override {
        pending_.begin();
        // A null pointer with a deleter: the count drops when the last copy of the handle is
        // released, however many holders share it.
        return std::shared_ptr<void>(nullptr, [this](void*) { pending_.end(); });
    }

private:
    Output& output_;
    PendingWork& pending_;
    std::filesystem::path data_dir_;
};

// The command line makes the channels a command takes: a channel argument given as true or left out
// becomes a printing channel tagged with the request id (null for --invoke).
void attach_channels(Json& args, const Json& request_id) {
    for (const char* key : {"onProgress", "onEvent"}) {
        auto it = args.find(key);
        // Other values are left as they are, but false also becomes a channel. For batch request
        // 4, a missing onProgress becomes {"__channel__": 4}.
        if (it == args.end() || it->is_boolean()) args[key] = Json{{channel_marker, request_id}};
    }
}

struct Runtime {
    Output output;
    PendingWork pending;
    StateRegistry state;
    ThreadPool pool{2};
    std::unique_ptr<CommandLineHost> host;
    std::unique_ptr<Dispatcher> dispatcher;
};

void start_runtime(Runtime& runtime) {
    const AppConfig& config = AppConfig::current();
    // Logs go to stderr, so stdout carries only answers, events and channel messages.
    install_logging(os::app_log_dir(config.identifier), ConsoleStream::StandardError);
    runtime.host = std::make_unique<CommandLineHost>(runtime.output, runtime.pending, os::app_data_dir(config.identifier));
    register_shared_state(runtime.state);
    // The page's services without the window ones: no dialogs, no restart, no launch links.
    install_host_services(runtime.state, HostServicesSetup::from_config(config, os::running_program({})));
    runtime.dispatcher = std::make_unique<Dispatcher>(*runtime.host, runtime.state,
                                                      PermissionSet::from_json(config.permissions), runtime.pool);
}

int invoke_once(Runtime& runtime, const std::string& command, const std::string& args_text) {
    Json args;
    try {
        args = args_text.empty() ? Json::object() : Json::parse(args_text);
    } catch (const std::exception& error) {
        std::cerr << "invalid JSON arguments: " << error.what() << '\n';
        return 2;
    }
    attach_channels(args, nullptr);
    // Atomic because the callback may run on a pool thread.
    std::atomic<int> exit_code = 0;
    // Counted before dispatching, so wait cannot return ahead of the answer even if the callback
    // runs at once.
    runtime.pending.begin();
    runtime.dispatcher->dispatch(command, std::move(args), [&](Result<Json> result) {
        if (result) {
            runtime.output.line(*result);
        } else {
            // Errors are printed as plain text, not as JSON.
            runtime.output.text(result.error());
            exit_code = 1;
        }
        runtime.pending.end();
    });
    // Also waits for any background work the command started.
    runtime.pending.wait();
    return exit_code;
}

int run_batch(Runtime& runtime) {
    std::string line;
    for (long index = 0; std::getline(std::cin, line); ++index) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) {
            // Blank lines do not use up an index: for the lines A, blank, B the answers carry ids
            // 0 and 1.
            --index;
            continue;
        }
        Json request;
        try {
            request = Json::parse(line);
        } catch (const std::exception& error) {
            // A line that is not JSON still gets an answer under its index, and the loop goes on.
            runtime.output.line(Json{{"id", index}, {"error", std::string("invalid request: ") + error.what()}});
            continue;
        }
        if (!request.is_object() || !request.contains("command") || !request["command"].is_string()) {
            runtime.output.line(Json{{"id", index}, {"error", "invalid request: expected {\"command\": \"...\", \"args\": {...}}"}});
            continue;
        }
        Json args = request.value("args", Json::object());
        attach_channels(args, index);
        runtime.pending.begin();
        // Each answer carries the index, so a reader can pair it with its request whatever order
        // the answers come in.
        runtime.dispatcher->dispatch(request["command"].get<std::string>(), std::move(args),
                                     [&runtime, index](Result<Json> result) {
                                         Json answer = Json{{"id", index}};
                                         if (result)
                                             answer["ok"] = std::move(*result);
                                         else
                                             answer["error"] = result.error();
                                         runtime.output.line(answer);
                                         runtime.pending.end();
                                     });
    }
    // At end of input this waits for all answers and background work; batch mode returns 0 even
    // when requests failed.
    runtime.pending.wait();
    return 0;
}

}  // namespace

bool is_command_line_mode(std::span<char*> arguments) {
    // The flag may stand anywhere, but run_command_line accepts it only as the first argument and
    // otherwise prints the usage.
    for (char* argument : arguments.subspan(1)) {
        std::string_view text(argument);
        if (text == "--invoke" || text == "--batch") return true;
    }
    return false;
}

int run_command_line(std::span<char*> arguments) {
    std::string_view mode = arguments.size() > 1 ? arguments[1] : "";
    // --invoke takes a command and an optional JSON argument text; --batch takes nothing more.
    if (!((mode == "--invoke" && (arguments.size() == 3 || arguments.size() == 4)) || (mode == "--batch" && arguments.size() == 2))) {
        std::cerr << "usage: " << arguments[0] << " --invoke <command> ['<json args>']\n"
                  << "       " << arguments[0] << " --batch   (one {\"command\": \"...\", \"args\": {...}} per input line)\n";
        return 2;
    }
    // Without TZ the C library looks at /etc/localtime again on every local-time conversion (two
    // stats for each header of an archive being unpacked); named once, the zone is read once. Set
    // before any thread starts, and only when the user has not chosen a zone.
    ::setenv("TZ", ":/etc/localtime", 0);
    Runtime runtime;
    try {
        start_runtime(runtime);
    } catch (const std::exception& error) {
        std::cerr << "oru-desk: cannot start: " << error.what() << '\n';
        return 3;
    }
    if (mode == "--batch") return run_batch(runtime);
    // A missing argument text is treated as {}.
    return invoke_once(runtime, arguments[2], arguments.size() == 4 ? arguments[3] : "");
}

}  // namespace talvo
