/*
 * Compiles allow-list patterns into scheme, host glob, port and path glob, then tests parsed
 * addresses against them. Scheme and port come from HttpUrl::parse on a copy whose wildcards are
 * replaced, while host and path are cut straight from the pattern text. allows requires all four
 * fields to match for at least one pattern; check parses first so the host and path compared are
 * the ones libcurl will use.
 */
#include "services/net/url_allow_list.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace talvo::net {

namespace {

// Glob match where "*" stays inside one part (parts end at `separator`) and "**" crosses parts.
bool glob_match(std::string_view pattern, std::string_view text, char separator) {
    // An exhausted pattern matches only an exhausted text.
    if (pattern.empty()) return text.empty();
    if (pattern.starts_with("**")) {
        for (std::size_t skip = 0; skip <= text.size(); ++skip)
            if (glob_match(pattern.substr(2), text.substr(skip), separator)) return true;
        return false;
    }
    if (pattern.front() == '*') {
        for (std::size_t skip = 0;; ++skip) {
            if (glob_match(pattern.substr(1), text.substr(skip), separator)) return true;
            if (skip == text.size() || text[skip] == separator) return false;
        }
    }
    // Other characters must match exactly; the comparison is case-sensitive, so paths keep their
    // case.
    return !text.empty() && pattern.front() == text.front() && glob_match(pattern.substr(1), text.substr(1), separator);
}

bool host_matches(std::string_view pattern, std::string_view host) { return glob_match(pattern, host, '.'); }

}  // namespace

Result<UrlAllowList> UrlAllowList::create(const std::vector<std::string>& patterns) {
    UrlAllowList list;
    for (const std::string& text : patterns) {
        // Parse with a placeholder label so the library accepts the wildcard host.
        std::string probe = text;
        // host_start is the position of "://"; the host begins three characters after it.
        const auto host_start = probe.find("://");
        if (host_start == std::string::npos) return fail("allow-list pattern \"" + text + "\" has no scheme");
        std::replace(probe.begin() + static_cast<long>(host_start), probe.end(), '*', 'x');
        auto parsed = HttpUrl::parse(probe);
        if (!parsed) return fail("allow-list pattern \"" + text + "\": " + parsed.error());
        Pattern pattern{parsed->scheme(), {}, parsed->port(), {}};
        // A bracketed IPv6 host ends after its "]"; any other host ends at the first ":" or "/",
        // or at the end of the text when neither follows.
        const auto host_end = text[host_start + 3] == '['
                                  ? text.find(']', host_start + 3) + 1
                                  : text.find_first_of(":/", host_start + 3);
        pattern.host = text.substr(host_start + 3, host_end - host_start - 3);
        std::ranges::transform(pattern.host, pattern.host.begin(),
                               [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        const auto path_start = text.find('/', host_start + 3);
        pattern.path = path_start == std::string::npos ? "/" : text.substr(path_start);
        list.patterns_.push_back(std::move(pattern));
    }
    return list;
}

bool UrlAllowList::allows(const HttpUrl& url) const {
    // Credentials are refused before any pattern is tried, whatever the patterns say.
    if (url.has_credentials()) return false;
    return std::ranges::any_of(patterns_, [&](const Pattern& pattern) {
        return pattern.scheme == url.scheme() && pattern.port == url.port() && host_matches(pattern.host, url.host()) &&
               glob_match(pattern.path, url.path(), '/');
    });
}

Result<HttpUrl> UrlAllowList::check(std::string_view address) const {
    HttpUrl url = TRY(HttpUrl::parse(address));
    // The failure quotes the normalised address, not the text the page passed.
    if (!allows(url)) return fail("url not allowed by the HTTP allow-list: " + url.text());
    return url;
}

}  // namespace talvo::net
