/*
 * Tests the download_game command end to end against a local HTTP server: it streams a build into
 * .download/<version>.part under the install folder, reports each phase on the onProgress channel,
 * checks the SHA-256, then extracts a zip or places a single file, answering the launch path.
 * Resumes send a Range from the partial file's size and an If-Range from the earlier response's
 * validator. Pause, cancel, checksum, HTTP and extraction failures, locking and argument fallbacks
 * each get a test, and the fixture turns off retries so every failure reports at once.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "download/download_manager.h"
#include "download/support/build_content.h"
#include "download/support/loopback_server.h"
#include "support/lock_holder.h"
#include "support/temp_dir.h"
#include "download/support/zip_builder.h"
#include "support/recording_host.h"

namespace talvo {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::patterned;
using testing::sha256_of;
using testing::ZipEntry;

std::string upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

class DownloadGame : public ::testing::Test {
protected:
    // These tests resume by hand: a transfer that fails reports at once instead of retrying.
    DownloadGame() { runner.state.get<DownloadManager>().set_retry_delays({}); }

    // Builds download_game arguments for game-1 installing under root; sha256 defaults to empty.
    Json args(const std::string& path, const std::string& version, const std::string& sha256 = "") {
        return Json{{"onProgress", testing::RecordingHost::channel_token()},
                    {"gameId", "game-1"},
                    {"url", server->url(path)},
                    {"version", version},
                    {"sha256", sha256},
                    {"launchPath", "Game/run"},
                    {"installRoot", root.string()},
                    {"folderName", "Space Game"}};
    }

    Result<Json> download(const Json& arguments) { return runner.call("download_game", arguments); }

    // Runs download_game on another thread so the test can pause, cancel or race it while it waits
    // on a stalled server.
    std::future<Result<Json>> start(const Json& arguments) {
        return std::async(std::launch::async, [this, arguments] { return runner.call("download_game", arguments); });
    }

    // Payloads sent on the onProgress channel, in order of arrival.
    std::vector<Json> progress() {
        std::vector<Json> messages;
        for (const auto& message : runner.host.channel_messages())
            if (message.key == "onProgress") messages.push_back(message.payload);
        return messages;
    }

    // The status of each progress message with consecutive repeats collapsed, so many downloading
    // updates count once.
    std::vector<std::string> statuses() {
        std::vector<std::string> result;
        for (const Json& message : progress())
            if (result.empty() || result.back() != message["status"]) result.push_back(message["status"]);
        return result;
    }

    void install_previous_version() {
        // Version 1 has an executable Game/run and a save file, which the failure tests check a
        // later version leaves untouched.
        server->serve("/v1.zip", {.content = testing::build_zip({ZipEntry::file("Game/run", "v1", 0100755), ZipEntry::file("Game/save.dat", "v1")})});
        ASSERT_TRUE(download(args("/v1.zip", "1")).has_value());
    }

    void expect_previous_version_intact() {
        EXPECT_EQ(testing::read_file(install_dir / "Game/run"), "v1");
        EXPECT_EQ(testing::read_file(install_dir / "Game/save.dat"), "v1");
    }

    // Polls up to 500 times at 10 ms, five seconds, for the file to reach the size; a failed
    // file_size sets error, which is checked so its return value is not taken as a size.
    static bool wait_for_size(const fs::path& path, std::uintmax_t size) {
        for (int i = 0; i < 500; ++i) {
            std::error_code error;
            if (fs::file_size(path, error) == size && !error) return true;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }

    testing::TempDir temp;
    std::unique_ptr<testing::LoopbackServer> server = testing::LoopbackServer::start();
    testing::CommandRunner runner{temp / "data"};
    fs::path root = temp / "library";
    // folderName Space Game becomes the Space-Game folder under root/games.
    fs::path install_dir = root / "games" / "Space-Game";
};

TEST_F(DownloadGame, InstallsAZipAndReportsEachPhaseInOrder) {
    std::string archive = testing::build_zip({ZipEntry::file("Game/run", "#!/bin/sh\necho hi\n", 0100755),
                                              ZipEntry::file("Game/data/level.pak", patterned(300000))});
    server->serve("/builds/space.zip", {.content = archive});

    auto answer = download(args("/builds/space.zip", "1.0.0", sha256_of(archive)));

    ASSERT_TRUE(answer.has_value()) << answer.error();
    std::string launch_path = (install_dir / "Game/run").string();
    EXPECT_EQ(*answer, Json(launch_path));
    // statuses collapses repeats, so this is the phase order, not a message count.
    EXPECT_EQ(statuses(), (std::vector<std::string>{"downloading", "verifying", "extracting", "done"}));
    std::vector<Json> messages = progress();
    // The first message is downloading with 0 bytes and the full size already known from the
    // response.
    EXPECT_EQ(messages.front().dump(), Json({{"gameId", "game-1"}, {"status", "downloading"}, {"downloaded", 0}, {"total", archive.size()}}).dump());
    EXPECT_EQ(messages.back().dump(), Json({{"gameId", "game-1"},
                                            {"status", "done"},
                                            {"downloaded", archive.size()},
                                            {"total", archive.size()},
                                            {"installPath", install_dir.string()},
                                            {"launchPath", launch_path}})
                                          .dump());
    // Every message but the last carries exactly gameId, status, downloaded and total; only done
    // adds installPath and launchPath.
    for (std::size_t i = 0; i + 1 < messages.size(); ++i) EXPECT_EQ(messages[i].size(), 4u) << messages[i].dump();
    EXPECT_EQ(testing::read_file(install_dir / "Game/data/level.pak"), patterned(300000));
    // The executable bits stored in the zip survive extraction.
    EXPECT_EQ(testing::permissions_of(install_dir / "Game/run") & 0111u, 0111u);
    // The partial file is gone after success, though the .download folder stays.
    EXPECT_TRUE(fs::is_empty(install_dir / ".download"));
}

TEST_F(DownloadGame, PauseKeepsThePartialFileAndTheNextAttemptContinuesWithARange) {
    std::string build = patterned(1 << 20);
    // 256 KiB: the server sends this much, then stalls until release.
    const std::uint64_t pause_point = 256 * 1024;
    server->serve("/game.bin", {.content = build, .stall_after = pause_point});
    auto first = start(args("/game.bin", "2.0", sha256_of(build)));
    server->wait_until_stalled();
    fs::path partial = install_dir / ".download/2.0.part";
    ASSERT_TRUE(wait_for_size(partial, pause_point));

    ASSERT_TRUE(runner.call("control_download", Json{{"gameId", "game-1"}, {"action", "pause"}}).has_value());
    // The server is silent: the pause is seen only with the next piece of data.
    EXPECT_EQ(first.wait_for(200ms), std::future_status::timeout);
    server->release();
    ASSERT_EQ(first.wait_for(30s), std::future_status::ready);
    // The paused attempt ends with the error paused, and its last report holds the exact bytes
    // written.
    EXPECT_EQ(first.get().error(), "paused");
    EXPECT_EQ(progress().back().dump(),
              Json({{"gameId", "game-1"}, {"status", "paused"}, {"downloaded", pause_point}, {"total", build.size()}}).dump());
    EXPECT_EQ(fs::file_size(partial), pause_point);

    server->serve("/game.bin", {.content = build});
    std::size_t before = progress().size();
    auto second = download(args("/game.bin", "2.0", sha256_of(build)));

    ASSERT_TRUE(second.has_value()) << second.error();
    // The second attempt asks for the rest from 262144, and its first report, at index before,
    // starts there rather than at 0.
    EXPECT_EQ(server->requests().back().range, "bytes=262144-");
    Json resumed = progress()[before];
    EXPECT_EQ(resumed["status"], "downloading");
    EXPECT_EQ(resumed["downloaded"], pause_point);
    EXPECT_EQ(resumed["total"], build.size());
    EXPECT_EQ(testing::read_file(install_dir / "game.bin"), build);
}

TEST_F(DownloadGame, AServerThatIgnoresTheRangeMakesItStartOver) {
    std::string build = patterned(200000);
    testing::write_file(install_dir / ".download/3.part", std::string(5000, 'J'));
    server->serve("/game.bin", {.content = build, .range = testing::RangeHandling::Ignore});

    auto answer = download(args("/game.bin", "3", sha256_of(build)));

    ASSERT_TRUE(answer.has_value()) << answer.error();
    // The Range is still sent for the 5000 stale bytes, but the server answers with the whole
    // build, so the download counts from 0 and the J bytes are discarded.
    EXPECT_EQ(server->requests().back().range, "bytes=5000-");
    EXPECT_EQ(progress().front()["downloaded"], 0);
    EXPECT_EQ(testing::read_file(install_dir / "game.bin"), build);
}

TEST_F(DownloadGame, AnAsteriskTotalIsTheRemainingLengthPlusTheResumeOffset) {
    std::string build = patterned(100000);
    testing::write_file(install_dir / ".download/4.part", build.substr(0, 30000));
    server->serve("/game.bin", {.content = build, .stated_total = "*"});

    ASSERT_TRUE(download(args("/game.bin", "4", sha256_of(build))).has_value());

    Json first = progress().front();
    // With a * total, 100000 is the 70000 bytes still sent plus the 30000 already on disk.
    EXPECT_EQ(first["downloaded"], 30000);
    EXPECT_EQ(first["total"], build.size());
}

TEST_F(DownloadGame, WithoutAStatedLengthTheTotalIsZeroAndAnEmptyChecksumStillVerifies) {
    // No Content-Length is sent, so the total stays 0, and the default empty sha256 lets verifying
    // pass.
    server->serve("/game.bin", {.content = patterned(50000), .length = testing::LengthHeader::Omitted});

    ASSERT_TRUE(download(args("/game.bin", "5")).has_value());

    EXPECT_EQ(statuses(), (std::vector<std::string>{"downloading", "verifying", "extracting", "done"}));
    for (const Json& message : progress()) EXPECT_EQ(message["total"], 0) << message.dump();
}

TEST_F(DownloadGame, ComparesTheChecksumIgnoringCase) {
    std::string build = patterned(1000);
    server->serve("/game.bin", {.content = build});
    // The expected checksum is given in upper case hex.
    auto answer = download(args("/game.bin", "6", upper(sha256_of(build))));
    EXPECT_TRUE(answer.has_value()) << answer.error();
}

TEST_F(DownloadGame, AChecksumMismatchDeletesThePartialFileAndKeepsThePreviousInstall) {
    install_previous_version();
    server->serve("/v2.zip", {.content = testing::build_zip({ZipEntry::file("Game/run", "v2")})});

    auto answer = download(args("/v2.zip", "2", sha256_of("something else")));

    ASSERT_FALSE(answer.has_value());
    EXPECT_EQ(answer.error(), "Checksum mismatch \u2014 download corrupted");
    // The error report carries downloaded and total as 0 along with the message.
    EXPECT_EQ(progress().back().dump(), Json({{"gameId", "game-1"},
                                              {"status", "error"},
                                              {"downloaded", 0},
                                              {"total", 0},
                                              {"message", "Checksum mismatch \u2014 download corrupted"}})
                                            .dump());
    // The bad partial is deleted, so a later attempt has nothing to resume.
    EXPECT_FALSE(fs::exists(install_dir / ".download/2.part"));
    expect_previous_version_intact();
}

TEST_F(DownloadGame, CancelDeletesThePartialFileAndKeepsThePreviousInstall) {
    install_previous_version();
    server->serve("/v2.zip", {.content = patterned(500000), .stall_after = 100000});
    auto pending = start(args("/v2.zip", "2"));
    server->wait_until_stalled();
    ASSERT_TRUE(wait_for_size(install_dir / ".download/2.part", 100000));

    // The cancel is set while the server is stalled and is seen once release sends more data.
    ASSERT_TRUE(runner.call("control_download", Json{{"gameId", "game-1"}, {"action", "cancel"}}).has_value());
    server->release();

    ASSERT_EQ(pending.wait_for(30s), std::future_status::ready);
    EXPECT_EQ(pending.get().error(), "cancelled");
    EXPECT_EQ(progress().back()["status"], "cancelled");
    // Unlike a pause, a cancel leaves no partial file.
    EXPECT_FALSE(fs::exists(install_dir / ".download/2.part"));
    expect_previous_version_intact();
}

TEST_F(DownloadGame, AFailedExtractionKeepsThePreviousInstallAndThePartialFile) {
    install_previous_version();
    // The ../escape entry would land outside the install folder and is refused as Invalid file
    // path.
    server->serve("/v2.zip", {.content = testing::build_zip({ZipEntry::file("Game/run", "v2"), ZipEntry::file("../escape", "x")})});

    auto answer = download(args("/v2.zip", "2"));

    ASSERT_FALSE(answer.has_value());
    EXPECT_EQ(answer.error(), "Invalid file path");
    EXPECT_EQ(progress().back()["status"], "error");
    expect_previous_version_intact();
    // The downloaded archive is kept as the only entry in .download, and extraction leaves nothing
    // else there.
    EXPECT_TRUE(fs::exists(install_dir / ".download/2.part"));
    EXPECT_EQ(std::distance(fs::directory_iterator(install_dir / ".download"), fs::directory_iterator()), 1);
}

TEST_F(DownloadGame, ANonSuccessStatusFailsWithItsCode) {
    auto answer = download(args("/missing.zip", "1"));
    ASSERT_FALSE(answer.has_value());
    EXPECT_EQ(answer.error(), "HTTP 404");
    // A 404 produces a single progress message, the error, with no downloading report before it.
    ASSERT_EQ(progress().size(), 1u);
    EXPECT_EQ(progress().front()["message"], "HTTP 404");
}

TEST_F(DownloadGame, ALostConnectionKeepsWhatArrivedForTheNextAttempt) {
    std::string build = patterned(300000);
    // The connection breaks after 120000 bytes; those bytes stay in the partial file and the next
    // request asks from there.
    server->serve("/game.bin", {.content = build, .fail_after = 120000});
    auto broken = download(args("/game.bin", "7", sha256_of(build)));
    ASSERT_FALSE(broken.has_value());
    EXPECT_FALSE(broken.error().empty());
    ASSERT_TRUE(wait_for_size(install_dir / ".download/7.part", 120000));

    server->serve("/game.bin", {.content = build});
    ASSERT_TRUE(download(args("/game.bin", "7", sha256_of(build))).has_value());
    EXPECT_EQ(server->requests().back().range, "bytes=120000-");
    EXPECT_EQ(testing::read_file(install_dir / "game.bin"), build);
}

TEST_F(DownloadGame, ACompletePartialFileGoesOnToVerifyingWithoutDownloadingAgain) {
    // The program stopped after the transfer, during verifying or extracting.
    std::string archive = testing::build_zip({ZipEntry::file("Game/run", "v9", 0100755)});
    testing::write_file(install_dir / ".download/9.part", archive);
    server->serve("/v9.zip", {.content = archive});

    auto answer = download(args("/v9.zip", "9", sha256_of(archive)));

    ASSERT_TRUE(answer.has_value()) << answer.error();
    // Even with the whole build on disk one request goes out, asking from its full size, and the
    // first report shows it all downloaded.
    ASSERT_EQ(server->requests().size(), 1u);
    EXPECT_EQ(server->requests().back().range, "bytes=" + std::to_string(archive.size()) + "-");
    EXPECT_EQ(statuses(), (std::vector<std::string>{"downloading", "verifying", "extracting", "done"}));
    EXPECT_EQ(progress().front().dump(), Json({{"gameId", "game-1"}, {"status", "downloading"}, {"downloaded", archive.size()}, {"total", archive.size()}}).dump());
    EXPECT_EQ(testing::read_file(install_dir / "Game/run"), "v9");
    EXPECT_TRUE(fs::is_empty(install_dir / ".download"));
}

TEST_F(DownloadGame, APartialFileLongerThanTheBuildIsDroppedSoTheNextAttemptStartsOver) {
    std::string build = patterned(4000);
    testing::write_file(install_dir / ".download/10.part", patterned(6000));
    server->serve("/game.bin", {.content = build});

    auto refused = download(args("/game.bin", "10", sha256_of(build)));
    ASSERT_FALSE(refused.has_value());
    // A 6000-byte partial for a 4000-byte build makes the Range unsatisfiable; the server answers
    // 416 and the partial is deleted, so the retry sends no Range.
    EXPECT_EQ(refused.error(), "HTTP 416");
    EXPECT_FALSE(fs::exists(install_dir / ".download/10.part"));

    ASSERT_TRUE(download(args("/game.bin", "10", sha256_of(build))).has_value());
    EXPECT_EQ(server->requests().back().range, std::nullopt);
    EXPECT_EQ(testing::read_file(install_dir / "game.bin"), build);
}

TEST_F(DownloadGame, AReplyThatStartsElsewhereThanAskedStartsOverFromZero) {
    std::string build = patterned(200000);
    testing::write_file(install_dir / ".download/11.part", std::string(5000, 'J'));
    server->serve("/game.bin", {.content = build, .range = testing::RangeHandling::WrongStart});

    auto answer = download(args("/game.bin", "11", sha256_of(build)));

    ASSERT_TRUE(answer.has_value()) << answer.error();
    std::vector<testing::RecordedRequest> requests = server->requests();
    // The reply to the Range starts at another position, so a second request without Range fetches
    // the build from 0.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].range, "bytes=5000-");
    EXPECT_EQ(requests[1].range, std::nullopt);
    EXPECT_EQ(progress().front()["downloaded"], 0);
    EXPECT_EQ(testing::read_file(install_dir / "game.bin"), build);
}

// A response's validators and the If-Range the resume must send for them.
struct ValidatorCase {
    const char* name;
    std::optional<std::string> etag;
    std::optional<std::string> last_modified;
    std::optional<std::string> sent;  // the If-Range value of the resume
};

TEST_F(DownloadGame, AResumeSendsTheFirstResponsesValidatorAsIfRange) {
    // A strong ETag is sent as is, a weak ETag gives way to Last-Modified, and with neither the
    // resume still sends a Range but no If-Range.
    const ValidatorCase cases[] = {
        {"strong etag", "\"b-1\"", "Tue, 15 Dec 2026 10:00:00 GMT", "\"b-1\""},
        {"weak etag", "W/\"b-1\"", "Tue, 15 Dec 2026 10:00:00 GMT", "Tue, 15 Dec 2026 10:00:00 GMT"},
        {"last modified", std::nullopt, "Tue, 15 Dec 2026 10:00:00 GMT", "Tue, 15 Dec 2026 10:00:00 GMT"},
        {"none", std::nullopt, std::nullopt, std::nullopt},
    };
    std::string build = patterned(300000);
    // Each case takes a new version, so its partial file starts empty.
    int version = 20;
    for (const ValidatorCase& each : cases) {
        SCOPED_TRACE(each.name);
        std::string name = std::to_string(version++);
        server->serve("/game.bin", {.content = build, .fail_after = 100000, .etag = each.etag, .last_modified = each.last_modified});
        // The first attempt breaks after 100000 bytes, leaving a partial file for the resume.
        ASSERT_FALSE(download(args("/game.bin", name, sha256_of(build))).has_value());
        server->serve("/game.bin", {.content = build, .etag = each.etag, .last_modified = each.last_modified});

        ASSERT_TRUE(download(args("/game.bin", name, sha256_of(build))).has_value());

        EXPECT_EQ(server->requests().back().range, "bytes=100000-");
        EXPECT_EQ(server->requests().back().if_range, each.sent);
        EXPECT_EQ(testing::read_file(install_dir / "game.bin"), build);
        EXPECT_TRUE(fs::is_empty(install_dir / ".download"));
    }
}

TEST_F(DownloadGame, ABuildChangedOnTheServerSinceThePartialFileComesBackWhole) {
    std::string old_build = patterned(300000);
    // The new build differs in content and length from the old one.
    std::string new_build = upper(patterned(300000)) + "changed";
    server->serve("/game.bin", {.content = old_build, .fail_after = 100000, .etag = "\"old\""});
    ASSERT_FALSE(download(args("/game.bin", "12")).has_value());
    server->serve("/game.bin", {.content = new_build, .etag = "\"new\""});

    auto answer = download(args("/game.bin", "12", sha256_of(new_build)));

    ASSERT_TRUE(answer.has_value()) << answer.error();
    // The resume still names the old ETag; the build on the server has changed, and the saved file
    // equals the new build whole.
    EXPECT_EQ(server->requests().back().if_range, "\"old\"");
    EXPECT_EQ(testing::read_file(install_dir / "game.bin"), new_build);
}

TEST_F(DownloadGame, ASecondDownloadOfTheSameGameInAnotherProcessFailsAtOnce) {
    std::string build = patterned(100000);
    testing::write_file(install_dir / ".download/13.part", build.substr(0, 1000));
    server->serve("/game.bin", {.content = build});
    // Another program on the same data folder, downloading the same game.
    testing::LockHolder other_program(install_dir / ".download");

    auto refused = download(args("/game.bin", "13", sha256_of(build)));

    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error(), "Another download of this game is already running");
    // The lock is checked before any request is sent or the partial file is touched.
    EXPECT_TRUE(server->requests().empty());
    EXPECT_EQ(testing::read_file(install_dir / ".download/13.part"), build.substr(0, 1000));

    // Once the other lock holder lets go, the same download succeeds.
    other_program.let_go();
    ASSERT_TRUE(download(args("/game.bin", "13", sha256_of(build))).has_value());
    EXPECT_EQ(testing::read_file(install_dir / "game.bin"), build);
}

TEST_F(DownloadGame, ASecondDownloadOfTheSameGameInThisProcessFailsWhileTheFirstRuns) {
    std::string build = patterned(500000);
    server->serve("/game.bin", {.content = build, .stall_after = 100000});
    auto first = start(args("/game.bin", "14", sha256_of(build)));
    server->wait_until_stalled();

    // The first download of version 14 is still running, stalled at 100000 bytes.
    auto second = download(args("/game.bin", "14", sha256_of(build)));
    ASSERT_FALSE(second.has_value());
    EXPECT_EQ(second.error(), "Another download of this game is already running");

    server->release();
    ASSERT_EQ(first.wait_for(30s), std::future_status::ready);
    ASSERT_TRUE(first.get().has_value());
    EXPECT_EQ(testing::read_file(install_dir / "game.bin"), build);
}

TEST_F(DownloadGame, ABlankRootAndAnUnusableFolderNameFallBackToTheDataDirectoryAndGameId) {
    server->serve("/b/Runner.AppImage", {.content = "elf"});
    Json arguments = args("/b/Runner.AppImage?sig=abc", "1");
    // Whitespace alone counts as blank, and *** leaves no usable folder name.
    arguments["installRoot"] = "   ";
    arguments["folderName"] = "***";
    arguments["gameId"] = "g-42";
    arguments["launchPath"] = "Runner.AppImage";

    auto answer = download(arguments);

    ASSERT_TRUE(answer.has_value()) << answer.error();
    // A single file keeps the last segment of the URL path without its query: Runner.AppImage
    // under data/games/g-42.
    fs::path expected = temp / "data/games/g-42/Runner.AppImage";
    EXPECT_EQ(*answer, Json(expected.string()));
    EXPECT_EQ(testing::read_file(expected), "elf");
}

TEST_F(DownloadGame, RefusesAVersionThatIsNotAPlainFileName) {
    server->serve("/game.bin", {.content = "x"});
    auto answer = download(args("/game.bin", "../../outside"));
    ASSERT_FALSE(answer.has_value());
    // The version is refused before any request and before the install root is created.
    EXPECT_FALSE(fs::exists(root));
    EXPECT_TRUE(server->requests().empty());
}

}  // namespace
}  // namespace talvo
