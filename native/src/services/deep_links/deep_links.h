#pragma once
// Deep links ("talvo:" addresses) handed to the program on its command line: the links of the launch
// that started it are the current link; links of later launches (forwarded by the single-instance
// hand-over) become the current link too and are broadcast to the page as "deep-link://new-url".
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "bridge/host_context.h"

namespace talvo::deep_links {

inline constexpr const char* new_url_event = "deep-link://new-url";

class DeepLinks {
public:
    explicit DeepLinks(std::vector<std::string> schemes) : schemes_(std::move(schemes)) {}

    // The arguments that are addresses with one of the registered schemes, in order; nothing else
    // of a launch's command line is used.
    std::vector<std::string> links_in(std::span<const std::string> arguments) const;
    // The other arguments: what a restarted program is given, so a link is handled only once.
    std::vector<std::string> without_links(std::span<const std::string> arguments) const;

    // The first launch.
    void start_with(std::span<const std::string> arguments);
    // A later launch; does nothing when its arguments hold no link.
    void receive_later_launch(std::span<const std::string> arguments, HostContext& host);
    // The last links received, or none.
    std::optional<std::vector<std::string>> current() const;

private:
    bool is_link(const std::string& argument) const;

    std::vector<std::string> schemes_;
    mutable std::mutex mutex_;
    std::vector<std::string> current_;
};

}  // namespace talvo::deep_links
