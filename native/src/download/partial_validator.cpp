/*
 * Picks an If-Range validator from a response head, stores it in "<partial>.validator" beside the
 * partial download, and reads it back on resume. Chosen and read-back values must be 1 to 1024
 * printable ASCII bytes.
 */
#include "download/partial_validator.h"

#include <fstream>

namespace talvo::download {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t longest_validator = 1024;

fs::path validator_path(const fs::path& partial_file) { return fs::path(partial_file) += ".validator"; }

bool is_header_value(const std::string& text) {
    if (text.empty() || text.size() > longest_validator) return false;
    for (char c : text)
        if (c < 0x20 || c >= 0x7F) return false;
    return true;
}

}  // namespace

std::optional<std::string> validator_of(const ResponseHead& head) {
    // A weak ETag may not be used in If-Range.
    if (head.etag && !head.etag->starts_with("W/") && is_header_value(*head.etag)) return head.etag;
    if (head.last_modified && is_header_value(*head.last_modified)) return head.last_modified;
    return std::nullopt;
}

std::optional<std::string> read_validator(const fs::path& partial_file) {
    std::ifstream input(validator_path(partial_file), std::ios::binary);
    if (!input) return std::nullopt;
    // Reads up to one byte past the limit, so an overlong file fails the length check instead of
    // being cut to 1024 bytes that look valid.
    std::string text(longest_validator + 1, '\0');
    input.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(input.gcount()));
    if (!is_header_value(text)) return std::nullopt;
    return text;
}

void keep_validator(const fs::path& partial_file, const std::optional<std::string>& validator) {
    std::error_code ignored;
    // The old file is removed first, so a write that fails leaves no validator rather than a stale
    // one.
    fs::remove(validator_path(partial_file), ignored);
    if (!validator) return;
    std::ofstream(validator_path(partial_file), std::ios::binary | std::ios::trunc) << *validator;
}

}  // namespace talvo::download
