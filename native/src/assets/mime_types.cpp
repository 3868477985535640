/*
 * Maps a path's extension, matched without regard to case, to a MIME type through a fixed table.
 * Any path with no recognized extension gets application/octet-stream, so the caller always
 * receives a non-empty type.
 */
#include <algorithm>
#include <cctype>
#include <utility>

#include "assets/asset_table.h"

namespace talvo {

std::string mime_type_for(std::string_view path) {
    static constexpr std::pair<std::string_view, std::string_view> types[] = {
        {"html", "text/html"},        {"htm", "text/html"},          {"js", "text/javascript"},
        {"mjs", "text/javascript"},   {"css", "text/css"},           {"json", "application/json"},
        {"map", "application/json"},  {"svg", "image/svg+xml"},      {"png", "image/png"},
        {"jpg", "image/jpeg"},        {"jpeg", "image/jpeg"},        {"gif", "image/gif"},
        {"webp", "image/webp"},       {"avif", "image/avif"},        {"ico", "image/x-icon"},
        {"woff2", "font/woff2"},      {"woff", "font/woff"},         {"ttf", "font/ttf"},
        {"otf", "font/otf"},          {"txt", "text/plain"},         {"wasm", "application/wasm"},
        {"webmanifest", "application/manifest+json"},                {"xml", "application/xml"},
        {"mp4", "video/mp4"},         {"webm", "video/webm"},        {"mp3", "audio/mpeg"},
    };
    // The extension is whatever follows the last dot, but only when that dot comes after the last
    // slash. For example, "/docs/v1.2/readme" has none, while "/a.tar.gz" gives "gz", which is not
    // in the table.
    auto slash = path.rfind('/');
    auto dot = path.rfind('.');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return "application/octet-stream";
    std::string extension(path.substr(dot + 1));
    // Lower-cased so that "/LOGO.PNG" matches "png" and is served as image/png.
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
    for (auto [known, type] : types)
        if (known == extension) return std::string(type);
    return "application/octet-stream";
}

}  // namespace talvo
