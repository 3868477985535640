/*
 * Answers page requests from the embedded, brotli-compressed UI table. The request path loses its
 * query and fragment, is percent-decoded and made relative, and is then tried against the table
 * through a chain of fallbacks. The chosen entry is decompressed to exactly its recorded size. The
 * answer names the entry that matched, not the request.
 */
#include <brotli/decode.h>

#include <algorithm>

#include "assets/asset_table.h"

namespace talvo {

namespace {

// Returns -1 for any character that is not a hex digit, which percent_decode treats as a malformed
// escape.
int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Malformed escapes are kept as they stand: such a path simply misses the table.
std::string percent_decode(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // An escape needs two characters after the '%'. A trailing "%4", for instance, is copied
        // as it stands.
        if (text[i] == '%' && i + 2 < text.size()) {
            int high = hex_value(text[i + 1]), low = hex_value(text[i + 2]);
            if (high >= 0 && low >= 0) {
                // For example, "%2F" becomes '/', so "a%2Fb" looks up the same entry as "a/b".
                decoded += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        decoded += text[i];
    }
    return decoded;
}

// Table paths carry a leading slash and the relative path does not. The length test and substr(1)
// compare the two without building a new string: "index.html" matches "/index.html".
const EmbeddedAsset* find(std::span<const EmbeddedAsset> table, std::string_view relative) {
    for (const EmbeddedAsset& asset : table)
        if (asset.path.size() == relative.size() + 1 && asset.path.substr(1) == relative) return &asset;
    return nullptr;
}

std::optional<std::string> decompress(const EmbeddedAsset& asset) {
    // The buffer is exactly the recorded size. Output that would overflow it fails, and output
    // that comes up short is rejected by the size check below.
    std::string bytes(asset.original_size, '\0');
    std::size_t size = bytes.size();
    auto result = BrotliDecoderDecompress(static_cast<std::size_t>(asset.compressed_end - asset.compressed_begin),
                                          asset.compressed_begin, &size, reinterpret_cast<uint8_t*>(bytes.data()));
    if (result != BROTLI_DECODER_RESULT_SUCCESS || size != asset.original_size) return std::nullopt;
    return bytes;
}

}  // namespace

std::optional<ServedAsset> serve_asset(std::span<const EmbeddedAsset> table, std::string_view request_path) {
    // The query and fragment never name a file.
    request_path = request_path.substr(0, std::min(request_path.find('?'), request_path.find('#')));
    std::string path = percent_decode(request_path);
    // Only one leading slash is dropped. "//x" keeps "/x", misses the table and falls through to
    // index.html.
    if (!path.empty() && path.front() == '/') path.erase(0, 1);
    if (path.empty()) path = "index.html";

    const EmbeddedAsset* asset = find(table, path);
    // For example, "about" is served by "/about.html" and "docs" by "/docs/index.html", while a
    // client route such as "games/42" matches nothing and gets "/index.html".
    if (!asset) asset = find(table, path + ".html");
    if (!asset) asset = find(table, path + "/index.html");
    if (!asset) asset = find(table, "index.html");
    if (!asset) return std::nullopt;

    auto bytes = decompress(*asset);
    if (!bytes) return std::nullopt;
    // The MIME type comes from the entry that answered, so a route served by the fallback is
    // labeled text/html.
    return ServedAsset{std::string(asset->path), std::move(*bytes), mime_type_for(asset->path)};
}

}  // namespace talvo
