#pragma once
// Build files for download tests: content that no shifted or truncated copy matches, and its digest.
#include <cstddef>
#include <string>

#include "download/sha256.h"

namespace talvo::testing {

inline std::string patterned(std::size_t size) {
    std::string content(size, '\0');
    for (std::size_t i = 0; i < size; ++i) content[i] = static_cast<char>((i * 7919) >> 3);
    return content;
}

inline std::string sha256_of(const std::string& content) {
    download::Sha256 hash;
    hash.update(content);
    return hash.finish_hex();
}

}  // namespace talvo::testing
