/*
 * Accepts a development address only if it is an http(s) URL with no credentials whose host is a
 * loopback address. It then puts the parser's host spelling into the address text. Reading it from
 * the environment reports a refusal and falls back to the embedded UI.
 */
#include "shell/dev_url.h"

#include <arpa/inet.h>

#include <cstdlib>
#include <iostream>

#include "services/net/http_url.h"

namespace talvo {

namespace {

bool is_loopback_host(const std::string& host) {
    if (host == "localhost" || host == "[::1]") return true;
    in_addr address{};
    return inet_pton(AF_INET, host.c_str(), &address) == 1 && (ntohl(address.s_addr) >> 24) == 127;
}

}  // namespace

Result<std::string> accept_dev_url(std::string_view text) {
    const std::string refused = std::string(dev_url_variable) + " must be a loopback http(s) address " +
                                "(127.0.0.0/8, [::1] or localhost), not \"" + std::string(text) + "\"";
    auto url = net::HttpUrl::parse(text);
    if (!url || url->has_credentials() || !is_loopback_host(url->host())) return fail(refused);
    // The window's own origin is compared with the web view's addresses, whose host is in lower case.
    std::string loaded = url->text();
    // Credentials are refused above, so the host starts right after the scheme's "://".
    const std::size_t host_at = loaded.find("://") + 3;
    loaded.replace(host_at, url->host().size(), url->host());
    return loaded;
}

std::optional<std::string> dev_url_from_environment() {
    const char* value = std::getenv(dev_url_variable);
    if (!value || !*value) return std::nullopt;
    auto accepted = accept_dev_url(value);
    if (accepted) return *accepted;
    std::cerr << "oru-desk: " << accepted.error() << "; showing the embedded UI\n";
    return std::nullopt;
}

}  // namespace talvo
