#pragma once
// The application handle that commands receive: what the running shell (window or command line)
// offers them. Thread-safe: async commands and game watchers call it from their own threads.
#include <filesystem>
#include <memory>
#include <string_view>

#include "bridge/channel.h"
#include "core/json.h"

namespace talvo {

class HostContext {
public:
    virtual ~HostContext() = default;

    // Per-user application data directory (created on first use by whoever writes into it).
    virtual std::filesystem::path app_data_dir() const = 0;
    // Broadcasts a named event to every listener in the page.
    virtual void emit(std::string_view event, const Json& payload) = 0;
    // Turns the wire form of a page channel into a sender; null when the value is not a channel.
    virtual ChannelPtr open_channel(std::string_view key, const Json& token) = 0;
    // Work that outlives its command (a launched game's watcher) holds this token while it runs,
    // so that a command-line run waits for it before exiting. The window ignores it.
    virtual std::shared_ptr<void> background_work() = 0;
};

}  // namespace talvo
