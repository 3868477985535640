#pragma once
// The scheme of an absolute URI of any kind (mailto:, tel:, talvo:…), read by a real URI parser.
#include <string>
#include <string_view>

#include "core/result.h"

namespace talvo::net {

// Lower case; fails when the text is not an absolute URI.
[[nodiscard]] Result<std::string> uri_scheme(std::string_view text);

}  // namespace talvo::net
