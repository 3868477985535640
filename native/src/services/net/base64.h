#pragma once
// Standard base64 (with padding), the form bytes take on the bridge.
#include <string>
#include <string_view>

#include "core/result.h"

namespace talvo::net {

std::string base64_encode(std::string_view bytes);
// Ignores line breaks and spaces; anything else that is not base64 fails.
[[nodiscard]] Result<std::string> base64_decode(std::string_view text);

}  // namespace talvo::net
