#pragma once
// The validator (ETag, else Last-Modified) of the response that started a partial file, kept in a
// small file beside it. A resume sends it as If-Range, so a build that changed on the server since
// comes back whole instead of being appended to the old bytes.
#include <filesystem>
#include <optional>
#include <string>

#include "download/http_get.h"

namespace talvo::download {

// The validator the response offers for If-Range: a strong ETag, else Last-Modified.
std::optional<std::string> validator_of(const ResponseHead& head);

// None when the file is missing, unreadable or holds anything but one visible-ASCII line.
std::optional<std::string> read_validator(const std::filesystem::path& partial_file);
// Writes the validator beside the partial file, or removes it for none. Best effort: without it the
// next resume simply goes without If-Range.
void keep_validator(const std::filesystem::path& partial_file, const std::optional<std::string>& validator);

}  // namespace talvo::download
