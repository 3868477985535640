#pragma once
// One GET with a fresh HTTP client, answering the body as text.
#include <string>

#include "core/result.h"
#include "services/net/http_header.h"

namespace talvo::net {

// Sends the headers in the given order, follows redirects, has no time limit. A 2xx status answers
// the body as text; any other status fails with "HTTP <code> <body>"; a transport failure with the
// library's text.
[[nodiscard]] Result<std::string> get_text(const std::string& url, const HeaderPairs& headers);

}  // namespace talvo::net
