// Page request paths against a small table of the UI's shape: every path is answered by one of
// the table's own entries with its exact bytes (the single-page fallback included), never by
// anything else, whatever escapes, dots or query the path holds.
#include <brotli/encode.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "assets/asset_table.h"

using namespace talvo;

namespace {

struct Entry {
    std::string path;
    std::string text;
    std::vector<std::uint8_t> compressed;
};

std::vector<Entry> make_entries() {
    std::vector<Entry> entries = {
        {"/index.html", "<!doctype html><div id=root></div>", {}},
        {"/assets/index-1a2b.js", "console.log('app')", {}},
        {"/docs/index.html", "<p>docs</p>", {}},
        {"/about.html", "<p>about</p>", {}},
        {"/fonts/a b.woff2", std::string(300, 'f'), {}},
    };
    for (Entry& entry : entries) {
        std::size_t size = BrotliEncoderMaxCompressedSize(entry.text.size());
        entry.compressed.resize(size);
        if (!BrotliEncoderCompress(BROTLI_DEFAULT_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, entry.text.size(),
                                   reinterpret_cast<const std::uint8_t*>(entry.text.data()), &size, entry.compressed.data()))
            __builtin_trap();
        entry.compressed.resize(size);
    }
    return entries;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<Entry> entries = make_entries();
    static const std::vector<EmbeddedAsset> table = [] {
        std::vector<EmbeddedAsset> assets;
        for (const Entry& entry : entries)
            assets.push_back({entry.path, entry.compressed.data(), entry.compressed.data() + entry.compressed.size(), entry.text.size()});
        return assets;
    }();

    std::string_view request(reinterpret_cast<const char*>(data), size);
    auto served = serve_asset(table, request);
    if (!served) __builtin_trap();  // "/index.html" is in the table, so every path has an answer
    const Entry* match = nullptr;
    for (const Entry& entry : entries)
        if (entry.path == served->path) match = &entry;
    if (!match || served->bytes != match->text || served->mime_type.empty()) __builtin_trap();
    return 0;
}
