#pragma once
// An http or https address parsed by the HTTP library's own URL parser, so that the parts checked
// against the allow-list are exactly the parts the library connects to.
#include <string>
#include <string_view>

#include "core/result.h"
#include "services/net/curl.h"

namespace talvo::net {

class HttpUrl {
public:
    // Fails with a clear text for anything that is not an absolute http(s) address.
    [[nodiscard]] static Result<HttpUrl> parse(std::string_view text);

    const std::string& text() const { return text_; }  // normalised form, as it will be requested
    const std::string& scheme() const { return scheme_; }  // lower case
    const std::string& host() const { return host_; }  // lower case; IPv6 in brackets
    int port() const { return port_; }  // explicit, or the scheme's default
    const std::string& path() const { return path_; }
    bool has_credentials() const { return has_credentials_; }

private:
    HttpUrl() = default;

    std::string text_;
    std::string scheme_;
    std::string host_;
    int port_ = 0;
    std::string path_;
    bool has_credentials_ = false;
};

}  // namespace talvo::net
