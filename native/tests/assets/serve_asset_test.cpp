/*
 * Tests serve_asset against a small in-memory table of Brotli-compressed entries. The table cases
 * check which stored path and MIME type a request resolves to: the root and unknown paths fall
 * back to /index.html, extensionless paths find a .html file or a directory's index.html, percent
 * escapes are decoded, query and fragment are dropped, and paths climbing with .. end on the index
 * page. Two more tests check that a large body comes back byte for byte and that a table without
 * /index.html answers nothing.
 */
#include <brotli/encode.h>
#include <gtest/gtest.h>

#include <deque>

#include "assets/asset_table.h"

namespace talvo {
namespace {

// A small table built the way the generator builds it.
class AssetTable {
public:
    void add(std::string path, const std::string& content) {
        // Sized to Brotli's worst-case bound plus slack, then shrunk to the length the encoder
        // reports; quality 5 with the default window.
        std::string compressed(BrotliEncoderMaxCompressedSize(content.size()) + 16, '\0');
        size_t size = compressed.size();
        BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, content.size(),
                              reinterpret_cast<const uint8_t*>(content.data()), &size,
                              reinterpret_cast<uint8_t*>(compressed.data()));
        compressed.resize(size);
        paths_.push_back(std::move(path));
        blobs_.push_back(std::move(compressed));
        const auto* begin = reinterpret_cast<const unsigned char*>(blobs_.back().data());
        // Each entry holds the stored path and the start and end of its blob's bytes, plus the
        // uncompressed size.
        entries_.push_back({paths_.back(), begin, begin + blobs_.back().size(), content.size()});
    }
    std::span<const EmbeddedAsset> entries() const { return entries_; }

private:
    // Deques, because push_back never moves earlier elements, so the paths and byte pointers
    // already held by entries stay valid as more assets are added.
    std::deque<std::string> paths_, blobs_;
    std::vector<EmbeddedAsset> entries_;
};

struct LookupCase {
    const char* request;
    const char* served_path;
    const char* mime;
};

class AssetLookup : public ::testing::TestWithParam<LookupCase> {
protected:
    static AssetTable table() {
        AssetTable t;
        t.add("/index.html", "<html>page</html>");
        t.add("/assets/index-D9g4wiT-.js", "console.log(1)");
        t.add("/about.html", "about");
        t.add("/docs/index.html", "docs");
        // The explicit length keeps the leading NUL byte, which would otherwise end the literal.
        t.add("/fonts/PretendardJPVariable.woff2", std::string("\0\1woff", 6));
        t.add("/assets/a b.png", "png");
        return t;
    }
};

TEST_P(AssetLookup, ServesTheEntryWithItsType) {
    AssetTable t = table();
    auto served = serve_asset(t.entries(), GetParam().request);
    ASSERT_TRUE(served.has_value());
    EXPECT_EQ(served->path, GetParam().served_path);
    EXPECT_EQ(served->mime_type, GetParam().mime);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AssetLookup,
    ::testing::Values(LookupCase{"/", "/index.html", "text/html"}, LookupCase{"", "/index.html", "text/html"},
                      LookupCase{"/library", "/index.html", "text/html"},
                      LookupCase{"/clubs/abc", "/index.html", "text/html"},
                      LookupCase{"/assets/index-D9g4wiT-.js", "/assets/index-D9g4wiT-.js", "text/javascript"},
                      LookupCase{"/about", "/about.html", "text/html"},
                      LookupCase{"/docs", "/docs/index.html", "text/html"},
                      LookupCase{"/fonts/PretendardJPVariable.woff2", "/fonts/PretendardJPVariable.woff2", "font/woff2"},
                      LookupCase{"/assets/a%20b.png", "/assets/a b.png", "image/png"},
                      LookupCase{"/assets/missing.png", "/index.html", "text/html"},
                      LookupCase{"/../index.html", "/index.html", "text/html"},
                      LookupCase{"/assets/../../etc/passwd", "/index.html", "text/html"},
                      LookupCase{"/about?x=1#top", "/about.html", "text/html"}));

TEST(AssetLookup, DecompressesTheStoredBytes) {
    AssetTable t;
    // A body far larger than the others checks that the whole stored blob is expanded back to the
    // original bytes.
    std::string big(100000, 'x');
    t.add("/index.html", big);
    EXPECT_EQ(serve_asset(t.entries(), "/")->bytes, big);
}

TEST(AssetLookup, AnswersNothingWithoutAnIndexPage) {
    AssetTable t;
    t.add("/app.js", "x");
    // Without an index page there is nothing to fall back to, so an unknown path answers no value.
    EXPECT_FALSE(serve_asset(t.entries(), "/other").has_value());
}

}  // namespace
}  // namespace talvo
