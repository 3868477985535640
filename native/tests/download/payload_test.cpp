/*
 * Table test: payload_kind decides from the URL alone whether a build is a ZIP archive or a single
 * file, and single_file_name gives the name a single file is saved as. The rows show a query
 * dropped before the ".zip" check, which ignores case. A fragment is kept as part of the name and
 * so stops the match. An empty or ".." last segment falls back to "game.bin".
 */
#include <gtest/gtest.h>

#include "download/payload.h"

namespace talvo::download {
namespace {

struct PayloadCase {
    const char* url;
    PayloadKind kind;
    const char* file_name;  // for single files
};

class Payload : public ::testing::TestWithParam<PayloadCase> {};

TEST_P(Payload, IsDecidedFromTheAddressAlone) {
    EXPECT_EQ(payload_kind(GetParam().url), GetParam().kind);
    if (GetParam().kind == PayloadKind::SingleFile) {
        EXPECT_EQ(single_file_name(GetParam().url), GetParam().file_name);
    }
}

// In the second row the "#part" fragment is what makes game.zip a single file, while in the first
// the "?token=a/b.exe" query is ignored.
INSTANTIATE_TEST_SUITE_P(
    Table, Payload,
    ::testing::Values(PayloadCase{"https://cdn.example/b/Game.ZIP?token=a/b.exe", PayloadKind::ZipArchive, ""},
                      PayloadCase{"https://cdn.example/b/game.zip#part", PayloadKind::SingleFile, "game.zip#part"},
                      PayloadCase{"https://cdn.example/b/MyGame.DMG?sig=x", PayloadKind::SingleFile, "MyGame.DMG"},
                      PayloadCase{"https://cdn.example/b/", PayloadKind::SingleFile, "game.bin"},
                      PayloadCase{"https://cdn.example/b/runner%20x.bin", PayloadKind::SingleFile, "runner%20x.bin"},
                      PayloadCase{"https://cdn.example/b/..", PayloadKind::SingleFile, "game.bin"}));

}  // namespace
}  // namespace talvo::download
