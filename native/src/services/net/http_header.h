#pragma once
// Checks a request header before it is handed to the HTTP library, which would otherwise send a
// line break inside a value as the start of another header.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/result.h"

namespace talvo::net {

// Header name/value pairs in sending (or receiving) order.
using HeaderPairs = std::vector<std::pair<std::string, std::string>>;

// A name must be an HTTP token; a value may hold any byte but NUL, CR and LF.
[[nodiscard]] Result<void> check_header(std::string_view name, std::string_view value);

}  // namespace talvo::net
