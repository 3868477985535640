#pragma once
// One request the page asked the host to make, checked and ready to send.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bridge/arguments.h"
#include "core/result.h"
#include "services/net/http_header.h"
#include "services/net/http_url.h"
#include "services/net/url_allow_list.h"

namespace talvo::http {

using HeaderList = net::HeaderPairs;

// A browser's fetch follows at most 20 redirects.
inline constexpr std::uint32_t default_max_redirections = 20;

struct PageRequest {
    std::string method;
    net::HttpUrl url;
    HeaderList headers;
    std::optional<std::string> body;
    std::uint32_t max_redirections = default_max_redirections;  // 0: answer the redirect itself
    std::optional<std::uint64_t> connect_timeout_ms;
};

// Reads `method`, `url`, `headers`, `data` (base64), `maxRedirections`, `connectTimeout`, `proxy`
// and `danger`. The address must be on the allow-list; proxies and relaxed TLS checks chosen by the
// page are refused, since either would let the page reach or trust hosts the allow-list does not name.
[[nodiscard]] Result<PageRequest> read_page_request(const Arguments& args, const net::UrlAllowList& allow_list);

}  // namespace talvo::http
