#pragma once
// The addresses the page may fetch through the host. A pattern is "scheme://host[:port]/path" where
// "*" in the host matches within one label and "/**" matches any path ("*" in a path matches within
// one segment). The port must match too: written out, or the scheme's default.
#include <string>
#include <vector>

#include "core/result.h"
#include "services/net/http_url.h"

namespace talvo::net {

class UrlAllowList {
public:
    [[nodiscard]] static Result<UrlAllowList> create(const std::vector<std::string>& patterns);

    // Addresses carrying user name or password are never allowed (a browser's fetch refuses them too).
    bool allows(const HttpUrl& url) const;
    // Parses the address and answers it when allowed; otherwise the text the page sees.
    [[nodiscard]] Result<HttpUrl> check(std::string_view address) const;

private:
    struct Pattern {
        std::string scheme;
        std::string host;
        int port = 0;
        std::string path;
    };

    std::vector<Pattern> patterns_;
};

}  // namespace talvo::net
