/*
 * Parses the two numbers the download reads from a Content-Range header value: the complete length
 * and the first byte position. Both trim blanks and read with std::from_chars, so a field counts
 * only when it is a plain decimal that fits 64 bits and fills the whole field.
 */
#include "download/content_range.h"

#include <charconv>

namespace talvo::download {

namespace {
// Strips the blanks at both ends; all blanks, or empty text, gives an empty view.
std::string_view trim(std::string_view text) {
    constexpr std::string_view space = " \t\r\n\v\f";
    std::size_t first = text.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}
}  // namespace

std::optional<std::uint64_t> parse_content_range_total(std::string_view value) {
    if (std::size_t slash = value.rfind('/'); slash != std::string_view::npos) value.remove_prefix(slash + 1);
    value = trim(value);
    if (!value.empty() && value.front() == '+') value.remove_prefix(1);
    if (value.empty()) return std::nullopt;
    std::uint64_t total = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), total);
    if (error != std::errc() || end != value.data() + value.size()) return std::nullopt;
    return total;
}

std::optional<std::uint64_t> parse_content_range_start(std::string_view value) {
    value = trim(value);
    constexpr std::string_view unit = "bytes";
    if (!value.starts_with(unit)) return std::nullopt;
    value = trim(value.substr(unit.size()));
    std::uint64_t first = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), first);
    if (error != std::errc() || end == value.data() || end == value.data() + value.size() || *end != '-') return std::nullopt;
    return first;
}

}  // namespace talvo::download
