/*
 * Builds the process's default logger with three sinks that share one level: a rotating file, the
 * console stream the caller picks, and PageSink. PageSink hands each record to a forwarder that is
 * attached later through the returned connect_page.
 */
#include "logging/logging.h"

#include <mutex>

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

namespace talvo {

namespace {

// base_sink calls sink_it_ while holding mutex_. Because connect takes the same mutex, the
// forwarder cannot be swapped in the middle of forwarding a record.
class PageSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    void connect(PageLogForwarder forwarder) {
        std::lock_guard lock(mutex_);
        forwarder_ = std::move(forwarder);
    }

protected:
    void sink_it_(const spdlog::details::log_msg& record) override {
        if (!forwarder_) return;
        auto level = spdlog::level::to_string_view(record.level);
        // Only the raw message text is passed on, with no timestamp or logger name added by a
        // formatter.
        forwarder_(std::string(level.data(), level.size()), std::string(record.payload.data(), record.payload.size()));
    }
    void flush_() override {}

private:
    PageLogForwarder forwarder_;
};

}  // namespace

LoggingSetup install_logging(const std::filesystem::path& log_directory, ConsoleStream console) {
    std::filesystem::create_directories(log_directory);
    // The file rotates when it reaches log_rotation_bytes, keeping at most three older files
    // beside oru.log.
    auto file = std::make_shared<spdlog::sinks::rotating_file_sink_mt>((log_directory / "oru.log").string(),
                                                                      log_rotation_bytes, 3);
    spdlog::sink_ptr out;
    if (console == ConsoleStream::StandardOutput)
        out = std::make_shared<spdlog::sinks::stdout_sink_mt>();
    else
        out = std::make_shared<spdlog::sinks::stderr_sink_mt>();
    auto page = std::make_shared<PageSink>();
    auto logger = std::make_shared<spdlog::logger>("oru", spdlog::sinks_init_list{file, out, page});
    logger->set_level(spdlog::level::info);
    // flush_on(info) flushes after every record that passes the level, so the file is current
    // after each write.
    logger->flush_on(spdlog::level::info);
    spdlog::set_default_logger(logger);
    // The lambda holds the PageSink's shared_ptr, so connect_page stays usable after this function
    // returns.
    return {logger, [page](PageLogForwarder forwarder) { page->connect(std::move(forwarder)); }};
}

}  // namespace talvo
