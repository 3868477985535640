#pragma once
// One logging facility for the whole process: records at info and above go to a rotating log file
// ("oru" in the per-application log directory), to standard output and to the page as log events.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <spdlog/logger.h>

namespace talvo {

// Receives every record for the page: level name and message text.
using PageLogForwarder = std::function<void(const std::string& level, const std::string& message)>;

constexpr std::size_t log_rotation_bytes = 40'000;

struct LoggingSetup {
    std::shared_ptr<spdlog::logger> logger;
    // Connects the page sink once a page exists; records before that are not queued for the page.
    std::function<void(PageLogForwarder)> connect_page;
};

// The command line keeps standard output for its JSON answers and logs to standard error instead.
enum class ConsoleStream { StandardOutput, StandardError };

// Installs the process-wide default logger. Throws when the log directory cannot be created.
LoggingSetup install_logging(const std::filesystem::path& log_directory, ConsoleStream console);

}  // namespace talvo
