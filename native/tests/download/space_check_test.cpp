/*
 * Tests the free-space check made before a download. SpaceNeed::bytes adds what is left to
 * download, what an archive unpacks to, and a fixed margin. check_space compares that with the
 * free bytes and words any refusal with size_text. The last test runs download_game against a
 * small tmpfs mount and a loopback server. It shows that a refusal comes before any partial file
 * is written and is not retried.
 */
#include <gtest/gtest.h>

#include "download/download_manager.h"
#include "download/space_check.h"
#include "download/support/build_content.h"
#include "download/support/loopback_server.h"
#include "download/support/zip_builder.h"
#include "support/recording_host.h"
#include "support/tmpfs_mount.h"

namespace talvo {
namespace {

namespace fs = std::filesystem;
using download::PayloadKind;
using download::SpaceNeed;

// 64 MiB, that is 67,108,864 bytes, added to every need.
constexpr std::uint64_t margin = 64ull << 20;

TEST(SpaceCheck, NeedsTheRestOfTheDownloadWhatItUnpacksToAndTheMargin) {
    struct Case {
        const char* name;
        SpaceNeed need;
        std::uint64_t bytes;
    };
    // As the rows use them, the fields are build size, unpacked size, bytes already downloaded,
    // and kind. A resumed archive needs 1000 − 400 = 600 plus 5000. Without an unpacked size an
    // archive counts its own size twice. A single file ignores the unpacked size. A partial longer
    // than the build leaves 0 to download, not a wrapped value.
    const Case cases[] = {
        {"archive with its unpacked size", {1000, 5000, 0, PayloadKind::ZipArchive}, 1000 + 5000 + margin},
        {"archive counted as its own size", {1000, std::nullopt, 0, PayloadKind::ZipArchive}, 2000 + margin},
        {"resumed archive", {1000, 5000, 400, PayloadKind::ZipArchive}, 600 + 5000 + margin},
        {"single file is only moved", {1000, 5000, 0, PayloadKind::SingleFile}, 1000 + margin},
        {"partial file longer than the build", {1000, std::nullopt, 3000, PayloadKind::SingleFile}, margin},
        {"size unknown", {std::nullopt, std::nullopt, 0, PayloadKind::ZipArchive}, margin},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(each.need.bytes(), each.bytes);
    }
}

TEST(SpaceCheck, RefusalNamesWhatTheGameNeedsAndWhatIsFree) {
    // 1,000,000,000 + (1,100,000,000 − margin) + margin = 2,100,000,000 bytes, shown as "2.1 GB".
    SpaceNeed need{1'000'000'000, 1'100'000'000 - margin, 0, PayloadKind::ZipArchive};
    auto refused = download::check_space(need, 1'300'000'000);
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error(), "Not enough free disk space: the game needs 2.1 GB, 1.3 GB is free");
    // Free space exactly equal to the need passes.
    EXPECT_TRUE(download::check_space(need, 2'100'000'000).has_value());
    EXPECT_TRUE(download::check_space(need, std::nullopt).has_value()) << "free space unknown: unpacking checks again";
}

TEST(SpaceCheck, SizesBelowAGigabyteAreInMegabytes) {
    // Decimal units: 730,450,000 / 1,000,000 = 730.45, shown as "730.5 MB"; 999,999,999 stays in
    // MB as "1000.0 MB" because it is still below 1,000,000,000.
    EXPECT_EQ(download::size_text(730'450'000), "730.5 MB");
    EXPECT_EQ(download::size_text(999'999'999), "1000.0 MB");
    EXPECT_EQ(download::size_text(1'000'000'000), "1.0 GB");
    EXPECT_EQ(download::size_text(0), "0.0 MB");
}

TEST(SpaceCheck, ADownloadThatDoesNotFitIsRefusedBeforeItWritesAByte) {
    // An 8 MiB tmpfs; where it cannot be mounted the test is skipped.
    testing::TmpfsMount disk(8 << 20);
    if (!disk.mounted()) GTEST_SKIP() << disk.why_not();
    testing::TempDir temp;
    testing::CommandRunner runner(temp / "data");
    auto server = testing::LoopbackServer::start();
    std::string archive = testing::build_zip({testing::ZipEntry::file("run", "x")});
    server->serve("/build.zip", {.content = archive});

    // installedSize 50,000,000 plus the margin 67,108,864 plus the small archive comes to about
    // 117.1 MB, far beyond the 8 MiB disk.
    auto refused = runner.call("download_game", {{"onProgress", testing::RecordingHost::channel_token()},
                                                 {"gameId", "game-1"},
                                                 {"url", server->url("/build.zip")},
                                                 {"version", "1"},
                                                 {"sha256", testing::sha256_of(archive)},
                                                 {"launchPath", "run"},
                                                 {"installRoot", disk.path().string()},
                                                 {"folderName", nullptr},
                                                 {"installedSize", 50'000'000}});

    ASSERT_FALSE(refused.has_value());
    EXPECT_TRUE(refused.error().starts_with("Not enough free disk space: the game needs 117.1 MB, ")) << refused.error();
    EXPECT_TRUE(refused.error().ends_with(" MB is free")) << refused.error();
    EXPECT_FALSE(fs::exists(disk.path() / "games/game-1/.download/1.part"));
    // Exactly one request reached the server, so the refusal is not treated as a failure to retry.
    EXPECT_EQ(server->requests().size(), 1u) << "a refusal is not a network failure: no retry";
}

}  // namespace
}  // namespace talvo
