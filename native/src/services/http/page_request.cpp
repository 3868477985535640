/*
 * Turns the page's fetch arguments into a PageRequest and stops at the first bad one. The method
 * and each header are checked by the header rules, a base64 body is decoded, proxy and relaxed-TLS
 * options are refused, and the address is checked against the allow-list last. The redirect limit
 * and connect timeout are copied in when given.
 */
#include "services/http/page_request.h"

#include "services/net/base64.h"
#include "services/net/http_header.h"

namespace talvo::http {

namespace {

bool is_method_token(const std::string& method) {
    if (method.empty()) return false;
    // An empty method is refused first; otherwise the method must pass the header-name check.
    return net::check_header(method, "").has_value();
}

Result<HeaderList> read_headers(const Arguments& args) {
    const Json& value = args.raw("headers");
    HeaderList headers;
    // Absent or null headers give an empty list rather than a failure.
    if (value.is_null()) return headers;
    if (!value.is_array()) return fail("headers must be a list of [name, value] pairs");
    for (const Json& pair : value) {
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
            return fail("headers must be a list of [name, value] pairs");
        std::string name = pair[0].get<std::string>();
        std::string text = pair[1].get<std::string>();
        // One bad pair fails the whole request, so no partial header list is ever sent.
        TRY_VOID(net::check_header(name, text));
        headers.emplace_back(std::move(name), std::move(text));
    }
    return headers;
}

// Present and not "off": an object with any true member, or any other non-null value.
bool asks_for(const Json& value) {
    if (value.is_null()) return false;
    if (value.is_object()) {
        for (const auto& [key, member] : value.items())
            if (!(member.is_null() || member == false)) return true;
        return false;
    }
    return true;
}

}  // namespace

Result<PageRequest> read_page_request(const Arguments& args, const net::UrlAllowList& allow_list) {
    std::string method = TRY(args.string("method"));
    if (!is_method_token(method)) return fail("invalid HTTP method \"" + method + "\"");
    const std::string address = TRY(args.string("url"));
    HeaderList headers = TRY(read_headers(args));
    std::optional<std::string> body;
    // An empty data string is treated like an absent one: no body.
    if (auto data = TRY(args.optional_string("data")); data && !data->empty()) body = TRY(net::base64_decode(*data));
    const auto max_redirections = TRY(args.optional_u64("maxRedirections"));
    const auto connect_timeout_ms = TRY(args.optional_u64("connectTimeout"));
    // These refusals come before the allow-list check, so they are reported even for an allowed
    // address.
    if (asks_for(args.raw("proxy"))) return fail("a proxy chosen by the page is not supported");
    if (asks_for(args.raw("danger"))) return fail("relaxed TLS certificate checks are not supported");
    net::HttpUrl url = TRY(allow_list.check(address));
    PageRequest request{std::move(method), std::move(url), std::move(headers), std::move(body), default_max_redirections, {}};
    if (max_redirections)
        request.max_redirections = static_cast<std::uint32_t>(std::min<std::uint64_t>(*max_redirections, UINT32_MAX));
    // Left unset when absent, so curl's own connect timeout applies.
    request.connect_timeout_ms = connect_timeout_ms;
    return request;
}

}  // namespace talvo::http
