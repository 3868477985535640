/*
 * Fixture base for tests that need a game already installed. It builds a three-file ZIP, serves it
 * from a loopback server, and installs it with download_game through a CommandRunner. Program data
 * lives under temp/data and the library under temp/library. Subclasses call install(), then read
 * progress() for the onProgress messages the host received.
 */
#pragma once
// A game installed the way players install one: `download_game` of a ZIP build from a loopback
// server into a library folder, through the program's real commands.
#include <gtest/gtest.h>

#include "download/support/build_content.h"
#include "download/support/loopback_server.h"
#include "download/support/zip_builder.h"
#include "support/recording_host.h"
#include "support/temp_dir.h"

namespace talvo::testing {

class InstalledGame : public ::testing::Test {
protected:
    // The version parameter lets a test ask for another version of the same build; every other
    // argument stays fixed.
    Json download_args(const std::string& version = "1") {
        return Json{{"onProgress", RecordingHost::channel_token()},
                    {"gameId", "game-1"},
                    {"url", server->url("/build.zip")},
                    {"version", version},
                    {"sha256", sha256_of(archive)},
                    {"launchPath", "Game/run"},
                    {"installRoot", (temp / "library").string()},
                    {"folderName", "Space Game"}};
    }

    void install() {
        // The body is registered on each install, so a test may change the served archive before
        // calling it.
        server->serve("/build.zip", {.content = archive});
        auto answer = runner.call("download_game", download_args());
        ASSERT_TRUE(answer.has_value()) << answer.error();
    }

    // Keeps only messages sent on the onProgress channel, in the order the host recorded them.
    std::vector<Json> progress() {
        std::vector<Json> messages;
        for (const auto& message : runner.host.channel_messages())
            if (message.key == "onProgress") messages.push_back(message.payload);
        return messages;
    }

    // Declared first, so the archive exists before the server, runner and download_args use it. It
    // holds an executable run script (mode 0100755) and a 200000-byte patterned file.
    const std::string archive = build_zip({ZipEntry::file("Game/run", "#!/bin/sh\n", 0100755),
                                           ZipEntry::file("Game/data/level.pak", patterned(200000)),
                                           ZipEntry::file("readme.txt", "hello")});
    TempDir temp;
    std::unique_ptr<LoopbackServer> server = LoopbackServer::start();
    CommandRunner runner{temp / "data"};
    // Where folderName "Space Game" ends up, with the space turned into a hyphen.
    const std::filesystem::path install_dir = temp / "library/games/Space-Game";
};

}  // namespace talvo::testing
