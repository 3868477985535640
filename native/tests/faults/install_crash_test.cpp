// A game update killed with SIGKILL at many points (downloading, verifying, unpacking, swapping
// the new build in), and updates onto a full disk: the game folder always holds the previous build
// or the new one whole, the next attempt completes, and a full disk fails with a reason.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "download/payload_install.h"
#include "download/sha256.h"
#include "download/support/loopback_server.h"
#include "download/support/zip_builder.h"
#include "support/kill_points.h"
#include "support/recording_host.h"
#include "support/temp_dir.h"
#include "support/tmpfs_mount.h"

namespace talvo {
namespace {

namespace fs = std::filesystem;
using testing::ZipEntry;
using Snapshot = std::map<std::string, std::string>;

// The number of kill delays spread across one measured update.
constexpr int kill_points = 24;

// The hex digest that is passed as the "sha256" argument for the downloaded archive.
std::string sha256_of(const std::string& content) {
    download::Sha256 hash;
    hash.update(content);
    return hash.finish_hex();
}

// The content is deterministic for each seed. make_build passes i + file_count, so the 3 previous
// files use seeds 3 to 5 and the 60 next files use seeds 60 to 119, and no file holds another's
// bytes.
std::string patterned(std::size_t size, int seed) {
    std::string content(size, '\0');
    for (std::size_t i = 0; i < size; ++i) content[i] = static_cast<char>(((i + seed) * 7919) >> 3);
    return content;
}

// The build's files: the game folder without the download's own working folder.
Snapshot snapshot(const fs::path& install_dir) {
    Snapshot files;
    std::error_code error;
    // The error_code overloads do not throw, so a missing game folder gives an empty snapshot,
    // which matches neither build. The walk stops at the first error.
    for (auto it = fs::recursive_directory_iterator(install_dir, error); !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        auto relative = it->path().lexically_relative(install_dir).string();
        if (relative == ".download") {
            // The download's working folder is skipped without descending into it, so staging and
            // partial files never count as part of the build.
            it.disable_recursion_pending();
            continue;
        }
        // Only regular files are recorded; an empty folder left behind does not change the
        // snapshot.
        if (it->is_regular_file()) files[relative] = testing::read_file(it->path());
    }
    return files;
}

struct Build {
    std::string version;
    std::vector<ZipEntry> entries;
    std::string archive;
    Snapshot files;
};

Build make_build(const std::string& version, int file_count, std::size_t file_size) {
    // Every build starts with an executable Game/run whose content names the version, and the
    // files it should leave start with that entry.
    Build build{version, {ZipEntry::file("Game/run", "build " + version, 0100755)}, {}, {{"Game/run", "build " + version}}};
    for (int i = 0; i < file_count; ++i) {
        std::string name = "Game/data/part" + std::to_string(i) + ".pak";
        build.entries.push_back(ZipEntry::file(name, patterned(file_size, i + file_count)));
        // The expected names are the archive names themselves, so a snapshot matches only when the
        // entries land under the game folder by those names.
        build.files[name] = build.entries.back().content;
    }
    // The archive is built once; the same bytes are served and hashed in args.
    build.archive = testing::build_zip(build.entries);
    return build;
}

class GameUpdate : public ::testing::Test {
protected:
    // The tests expect these arguments to install into installRoot/games/Space-Game.
    Json args(const Build& build, const fs::path& root) const {
        return Json{{"onProgress", testing::RecordingHost::channel_token()}, {"gameId", "game-1"},
                    {"url", server->url("/" + build.version + ".zip")}, {"version", build.version},
                    {"sha256", sha256_of(build.archive)}, {"launchPath", "Game/run"},
                    {"installRoot", root.string()}, {"folderName", "Space Game"}};
    }

    // One run of the program over `data_dir`, downloading `build`.
    static Result<Json> install(const fs::path& data_dir, const Json& arguments) {
        // Each call is a whole new program over data_dir, so a kill ends one complete run and the
        // next call starts cold.
        testing::CommandRunner program(data_dir);
        return program.call("download_game", arguments);
    }

    // The path matches the url that args builds from the version.
    void serve(const Build& build) { server->serve("/" + build.version + ".zip", {.content = build.archive}); }

    testing::TempDir temp;
    std::unique_ptr<testing::LoopbackServer> server = testing::LoopbackServer::start();
    const Build previous = make_build("1", 3, 20'000);
    // 60 files of 40,000 bytes make the 2.4 MB unpack size the full-disk test relies on.
    const Build next = make_build("2", 60, 40'000);
};

TEST_F(GameUpdate, KilledAtAnyPointTheGameIsThePreviousBuildOrTheNewOneAndTheNextAttemptCompletes) {
    serve(previous);
    serve(next);
    const fs::path data_dir = temp / "data", root = temp / "library", install_dir = root / "games" / "Space-Game";
    // Every kill below starts with the previous build already installed.
    ASSERT_TRUE(install(data_dir, args(previous, root)).has_value());
    // The timing run uses its own data and library folders, so measuring leaves the game folder
    // under test untouched.
    const auto whole = testing::duration_in_child([&] { (void)install(temp / "measure-data", args(next, temp / "measure")); });

    int landed = 0, completed = 0;
    for (int point = 0; point < kill_points; ++point) {
        // The delay is whole × (point + 1) / 25. For a 50,000 µs update, point 0 waits 2,000 µs
        // and point 23 waits 48,000 µs, so no delay falls at zero or at the very end.
        const auto delay = std::chrono::microseconds(whole.count() * (point + 1) / (kill_points + 1));
        // landed adds up what kill_after returns per point, and the check after the loop treats
        // that total as kills that arrived before the work finished.
        landed += testing::kill_after([&] { (void)install(data_dir, args(next, root)); }, delay);
        // What the next download of the game does first, before it sends a request.
        download::finish_interrupted_install(install_dir);
        Snapshot found = snapshot(install_dir);
        // A mix of the two builds fails here, as does a folder missing or emptied.
        ASSERT_TRUE(found == previous.files || found == next.files)
            << "killed after " << delay.count() << " of " << whole.count() << " µs, the game folder holds " << found.size() << " files of neither build";
        // A completed update is rolled back to the previous build, so the next kill again
        // interrupts a real update.
        if (found == next.files) {
            ++completed;
            auto back = install(data_dir, args(previous, root));
            ASSERT_TRUE(back.has_value()) << back.error();
        }
    }
    // At least 6 of the 24 kills must have landed.
    EXPECT_GE(landed, kill_points / 4) << "most kills came after the work had finished: the kill points no longer cover it";

    // Whatever the last kill left, one plain attempt must finish the update.
    auto finished = install(data_dir, args(next, root));
    ASSERT_TRUE(finished.has_value()) << finished.error();
    EXPECT_EQ(snapshot(install_dir), next.files);
    RecordProperty("kills_landed", landed);
    RecordProperty("updates_completed_before_the_kill", completed);
}

TEST_F(GameUpdate, OnAFullDiskTheUpdateFailsWithAReasonAndThePreviousBuildStays) {
    // Downloads keep 64 MiB free for the rest of the machine, so the disk is a little larger.
    testing::TmpfsMount disk(80 << 20);
    // The test is skipped where a tmpfs cannot be mounted.
    if (!disk.mounted()) GTEST_SKIP() << disk.why_not();
    serve(previous);
    serve(next);
    const fs::path data_dir = disk.path() / "data", root = disk.path() / "library", install_dir = root / "games" / "Space-Game";
    auto first = install(data_dir, args(previous, root));
    ASSERT_TRUE(first.has_value()) << first.error();

    // With the disk full, the download itself cannot start.
    disk.fill();
    auto download = install(data_dir, args(next, root));
    ASSERT_FALSE(download.has_value());
    EXPECT_NE(download.error().find("space"), std::string::npos) << download.error();
    EXPECT_EQ(snapshot(install_dir), previous.files);

    // Room for the archive (well under 1 MiB) but not for what it unpacks to (2.4 MB).
    disk.free_filler();
    // The argument is the 64 MiB reserve plus 1 MiB, matching the comment above: enough for the
    // archive but not for its contents.
    disk.fill((64 << 20) + (1 << 20));
    auto unpack = install(data_dir, args(next, root));
    ASSERT_FALSE(unpack.has_value());
    EXPECT_NE(unpack.error().find("space"), std::string::npos) << unpack.error();
    EXPECT_EQ(snapshot(install_dir), previous.files);
}

// Bytes no compressor shrinks, so the archive is as large as the build (xorshift from `seed`).
std::string noise(std::size_t size, std::uint64_t seed) {
    std::string content(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        seed ^= seed << 13, seed ^= seed >> 7, seed ^= seed << 17;
        content[i] = static_cast<char>(seed);
    }
    return content;
}

// What the download folder holds besides the partial file of `version` and its validator.
std::vector<std::string> leftovers_in(const fs::path& download_dir, const std::string& version) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(download_dir)) {
        const std::string name = entry.path().filename().string();
        // The partial file and its validator are what a resume needs, so only other names count as
        // leftovers.
        if (name != version + ".part" && name != version + ".part.validator") names.push_back(name);
    }
    return names;
}

TEST_F(GameUpdate, ADiskThatFillsUpMidTransferFailsWithTheSystemsTextKeepsThePartialFileAndResumesWithRoom) {
    testing::TmpfsMount disk(80 << 20);
    if (!disk.mounted()) GTEST_SKIP() << disk.why_not();
    // 3 MiB of noise. Build's archive member is left empty here; the archive is built separately
    // below.
    const Build large{"3", {ZipEntry::file("Game/run", "build 3", 0100755), ZipEntry::file("Game/data/world.pak", noise(3 << 20, 3))}};
    const std::string archive = testing::build_zip(large.entries);
    // The server stalls after 1 MiB, which is when the filler thread below fills the disk.
    const std::uint64_t stall_at = 1 << 20;
    server->serve("/3.zip", {.content = archive, .stall_after = stall_at});
    serve(previous);
    const fs::path data_dir = disk.path() / "data", root = disk.path() / "library", install_dir = root / "games" / "Space-Game";
    ASSERT_TRUE(install(data_dir, args(previous, root)).has_value());

    // The free-space check passes when the reply's head arrives; another program then takes the rest.
    Json arguments = args(large, root);
    // args would hash the empty archive member of large, so the real archive's hash replaces it.
    arguments["sha256"] = sha256_of(archive);
    // Filling only while the server is stalled means the check on the reply head has already
    // passed and the failure lands in the middle of the body.
    std::thread filler([&] {
        server->wait_until_stalled();
        disk.fill();
        server->release();
    });
    auto full = install(data_dir, arguments);
    // The thread captures by reference and uses the server, so it is joined before any assertion
    // can return.
    filler.join();

    ASSERT_FALSE(full.has_value());
    // The error is exactly the system's text, not a rewording of it.
    EXPECT_EQ(full.error(), "No space left on device");
    EXPECT_EQ(snapshot(install_dir), previous.files);
    const fs::path partial = install_dir / ".download/3.part";
    ASSERT_TRUE(fs::exists(partial));
    const std::uint64_t kept = fs::file_size(partial);
    // The partial file holds at least the 1 MiB sent before the stall, and its bytes are a prefix
    // of the archive.
    EXPECT_GE(kept, stall_at);
    EXPECT_EQ(testing::read_file(partial), archive.substr(0, kept)) << "the partial file holds exactly the bytes received";

    disk.free_filler();
    auto resumed = install(data_dir, arguments);
    ASSERT_TRUE(resumed.has_value()) << resumed.error();
    // The resume asks only for the bytes after what was kept.
    EXPECT_EQ(server->requests().back().range, "bytes=" + std::to_string(kept) + "-");
    EXPECT_EQ(snapshot(install_dir).at("Game/data/world.pak"), large.entries[1].content);
}

TEST_F(GameUpdate, UnpackingThatRunsOutOfSpaceRemovesItsStagingKeepsTheDownloadAndThePreviousBuild) {
    // Room for every byte but for only a few more files: the extractor's own writes meet ENOSPC.
    testing::TmpfsMount disk(80 << 20, 2048);
    // The test is skipped where a tmpfs cannot be mounted.
    if (!disk.mounted()) GTEST_SKIP() << disk.why_not();
    serve(previous);
    serve(next);
    const fs::path data_dir = disk.path() / "data", root = disk.path() / "library", install_dir = root / "games" / "Space-Game";
    ASSERT_TRUE(install(data_dir, args(previous, root)).has_value());

    // As the comment above puts it, this leaves too few free files for the extractor's own writes.
    disk.fill_inodes(12);
    auto unpack = install(data_dir, args(next, root));
    ASSERT_FALSE(unpack.has_value());
    EXPECT_NE(unpack.error().find("No space left on device"), std::string::npos) << unpack.error();
    EXPECT_EQ(snapshot(install_dir), previous.files);
    // The whole verified archive stays as 2.part.
    EXPECT_EQ(testing::read_file(install_dir / ".download/2.part"), next.archive) << "the verified download stays for the next attempt";
    // Besides 2.part and its validator, nothing of the failed unpack remains in .download.
    EXPECT_EQ(leftovers_in(install_dir / ".download", "2"), std::vector<std::string>{}) << "nothing of the staging stays";

    disk.free_inodes();
    const std::size_t requests_before = server->requests().size();
    auto installed = install(data_dir, args(next, root));
    ASSERT_TRUE(installed.has_value()) << installed.error();
    EXPECT_EQ(snapshot(install_dir), next.files);
    // Exactly one more request is made, and it starts at the archive's full size, so nothing
    // already held is fetched again.
    ASSERT_EQ(server->requests().size(), requests_before + 1);
    EXPECT_EQ(server->requests().back().range, "bytes=" + std::to_string(next.archive.size()) + "-") << "nothing is downloaded again";
}

}  // namespace
}  // namespace talvo

namespace talvo {
namespace {

// Parent folders are created first, and binary mode writes the content unchanged.
void write(const std::filesystem::path& path, const std::string& content) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

// The two states a kill in the middle of the swap leaves, as the swap's renames leave them.
TEST(InterruptedSwap, KilledWhileThePreviousBuildMovedOutItGoesBackAndTheStagedBuildWaits) {
    testing::TempDir temp;
    const auto install_dir = temp / "game";
    write(install_dir / "run", "old run");
    // The old data/level has been moved to .replacing while the old run is still in place, and the
    // new build waits whole in .unpack.
    write(install_dir / ".download/.replacing/data/level", "old level");
    write(install_dir / ".download/.unpack/run", "new run");
    write(install_dir / ".download/.unpack/data/level", "new level");

    download::finish_interrupted_install(install_dir);

    // snapshot skips .download, so this checks only that the old build is back in the game folder;
    // the staged build's place is not compared.
    EXPECT_EQ(snapshot(install_dir), (Snapshot{{"run", "old run"}, {"data/level", "old level"}}));
    EXPECT_FALSE(std::filesystem::exists(install_dir / ".download/.replacing"));
}

TEST(InterruptedSwap, KilledWhileTheNewBuildMovedInItsMoveIsFinished) {
    testing::TempDir temp;
    const auto install_dir = temp / "game";
    // The whole old build sits in .replaced; the new run is already in place and the new
    // data/level is still in .unpack.
    write(install_dir / ".download/.replaced/run", "old run");
    write(install_dir / ".download/.replaced/data/level", "old level");
    write(install_dir / "run", "new run");
    write(install_dir / ".download/.unpack/data/level", "new level");

    download::finish_interrupted_install(install_dir);

    EXPECT_EQ(snapshot(install_dir), (Snapshot{{"run", "new run"}, {"data/level", "new level"}}));
    EXPECT_FALSE(std::filesystem::exists(install_dir / ".download/.replaced"));
    EXPECT_FALSE(std::filesystem::exists(install_dir / ".download/.unpack"));
}

}  // namespace
}  // namespace talvo
