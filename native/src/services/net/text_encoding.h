#pragma once
// Text helpers for addresses and response bodies.
#include <string>
#include <string_view>

namespace talvo::net {

// Percent-encodes every byte except the unreserved characters (letters, digits, "-", ".", "_", "~"),
// so the result can stand as one path segment or one query value and add no structure.
std::string percent_encode_component(std::string_view text);

// The bytes as UTF-8 text: invalid sequences become U+FFFD, as a browser decodes a body.
std::string utf8_lossy(std::string_view bytes);

}  // namespace talvo::net
