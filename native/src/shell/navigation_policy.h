#pragma once
// Which pages the window may show. The whole window is the application's: its own origin (the
// embedded UI, or the development server) and about:blank. Inside it, frames may also show the
// https pages of the frame allow-list (the policy dialog frames the authentication site's pages).
// A page of the frame allow-list as the window's document is still refused: the web view only
// tells frames apart when the response arrives, so the shell asks `allows_navigation` for every
// navigation and `allows_window_document` for the main frame's response.
#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"
#include "services/net/url_allow_list.h"

namespace talvo {

class NavigationPolicy {
public:
    // `start_url` names the application's origin; `frame_patterns` are allow-list patterns
    // (see url_allow_list.h), of which only https ones count.
    [[nodiscard]] static Result<NavigationPolicy> create(std::string_view start_url,
                                                         const std::vector<std::string>& frame_patterns);

    // A navigation of any frame, the main frame included.
    bool allows_navigation(std::string_view uri) const;
    // The document of the window itself.
    bool allows_window_document(std::string_view uri) const;

private:
    NavigationPolicy(std::string app_prefix, net::UrlAllowList frames)
        : app_prefix_(std::move(app_prefix)), frames_(std::move(frames)) {}

    std::string app_prefix_;  // scheme://host[:port]/ of the start address
    net::UrlAllowList frames_;
};

}  // namespace talvo
