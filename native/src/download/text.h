#pragma once
// Text helpers for paths and user input that cross the bridge as JSON strings.
#include <filesystem>
#include <string>
#include <string_view>

namespace talvo::download {

bool is_valid_utf8(std::string_view text);
// Invalid UTF-8 sequences become U+FFFD, one per maximal invalid subpart.
std::string lossy_utf8(std::string_view text);
std::string path_text(const std::filesystem::path& path);
// Empty, or nothing but Unicode white space.
bool is_blank(std::string_view text);
std::string ascii_lower(std::string_view text);

}  // namespace talvo::download
