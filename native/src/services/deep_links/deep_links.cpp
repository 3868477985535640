/*
 * Sorts launch arguments into links by their URI scheme and keeps the latest links under a mutex,
 * so commands can read them while launches update them.
 */
#include "services/deep_links/deep_links.h"

#include <algorithm>
#include <iterator>

#include "core/json.h"
#include "services/net/uri_scheme.h"

namespace talvo::deep_links {

bool DeepLinks::is_link(const std::string& argument) const {
    auto scheme = net::uri_scheme(argument);
    // A scheme must equal a registered one exactly. An argument without a parsable scheme is never
    // a link.
    return scheme && std::ranges::find(schemes_, *scheme) != schemes_.end();
}

std::vector<std::string> DeepLinks::links_in(std::span<const std::string> arguments) const {
    std::vector<std::string> links;
    std::ranges::copy_if(arguments, std::back_inserter(links), [this](const std::string& argument) { return is_link(argument); });
    return links;
}

std::vector<std::string> DeepLinks::without_links(std::span<const std::string> arguments) const {
    std::vector<std::string> others;
    std::ranges::copy_if(arguments, std::back_inserter(others), [this](const std::string& argument) { return !is_link(argument); });
    return others;
}

void DeepLinks::start_with(std::span<const std::string> arguments) {
    auto links = links_in(arguments);
    std::lock_guard lock(mutex_);
    // Replaces the current links, even with an empty list.
    current_ = std::move(links);
}

void DeepLinks::receive_later_launch(std::span<const std::string> arguments, HostContext& host) {
    auto links = links_in(arguments);
    if (links.empty()) return;
    {
        std::lock_guard lock(mutex_);
        // Copied rather than moved because the same list is emitted below, after the lock is
        // released.
        current_ = links;
    }
    host.emit(new_url_event, Json(links));
}

std::optional<std::vector<std::string>> DeepLinks::current() const {
    std::lock_guard lock(mutex_);
    // An empty list reads as none, so the command answers null.
    if (current_.empty()) return std::nullopt;
    return current_;
}

}  // namespace talvo::deep_links
