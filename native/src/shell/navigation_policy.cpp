/*
 * Decides which addresses the window and its frames may load, from the start address's origin and
 * an https-only frame allow-list.
 */
#include "shell/navigation_policy.h"

namespace talvo {

namespace {

std::string origin_prefix_of(std::string_view url) {
    auto scheme_end = url.find("://");
    if (scheme_end == std::string_view::npos) return std::string(url);
    auto path_start = url.find('/', scheme_end + 3);
    return path_start == std::string_view::npos ? std::string(url) + "/" : std::string(url.substr(0, path_start + 1));
}

}  // namespace

Result<NavigationPolicy> NavigationPolicy::create(std::string_view start_url, const std::vector<std::string>& frame_patterns) {
    std::vector<std::string> https_only;
    for (const std::string& pattern : frame_patterns)
        if (pattern.starts_with("https://")) https_only.push_back(pattern);
    return NavigationPolicy(origin_prefix_of(start_url), TRY(net::UrlAllowList::create(https_only)));
}

bool NavigationPolicy::allows_window_document(std::string_view uri) const {
    return uri.starts_with(app_prefix_) || uri == "about:blank";
}

bool NavigationPolicy::allows_navigation(std::string_view uri) const {
    if (allows_window_document(uri)) return true;
    auto url = net::HttpUrl::parse(uri);
    // Unparseable addresses and those that are not https are refused.
    return url && url->scheme() == "https" && frames_.allows(*url);
}

}  // namespace talvo
