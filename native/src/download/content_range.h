#pragma once
// What a Content-Range header states: where the body starts and the complete length.
#include <cstdint>
#include <optional>
#include <string_view>

namespace talvo::download {

// The text after the last "/" (the whole value without one), trimmed, as a non-negative decimal
// that fits 64 bits, one leading "+" allowed. "*", a sign alone, other characters or overflow: none.
std::optional<std::uint64_t> parse_content_range_total(std::string_view value);

// The first byte position of "bytes <first>-<last>/<total>"; none for "bytes */<total>" or any
// other form.
std::optional<std::uint64_t> parse_content_range_start(std::string_view value);

}  // namespace talvo::download
