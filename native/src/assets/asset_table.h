#pragma once
// The UI build embedded in the program: every file brotli-compressed, looked up by URL path.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace talvo {

struct EmbeddedAsset {
    std::string_view path;  // "/index.html", "/assets/index-….js"
    const unsigned char* compressed_begin;
    const unsigned char* compressed_end;
    std::size_t original_size;
};

// Generated at build time from the UI build (native/tools/embed_assets.cpp).
std::span<const EmbeddedAsset> embedded_assets();

struct ServedAsset {
    std::string path;  // the table entry that answered
    std::string bytes;
    std::string mime_type;
};

// Resolves a page request path with the fallbacks the single-page UI relies on: the path itself,
// then with ".html", then "/index.html", and finally "index.html" so every client-side route loads
// the page. Empty only when "index.html" itself is missing or an entry cannot be decompressed.
std::optional<ServedAsset> serve_asset(std::span<const EmbeddedAsset> table, std::string_view request_path);

std::string mime_type_for(std::string_view path);

}  // namespace talvo
