#include <gtest/gtest.h>

#include <cstdlib>

#include "services/net/base64.h"
#include "support/loopback_server.h"
#include "support/services_runner.h"
#include "support/temp_dir.h"

namespace talvo {
namespace {

namespace fs = std::filesystem;

using testing::read_file;
using testing::write_file;

void run(const std::string& command) { ASSERT_EQ(std::system(command.c_str()), 0) << command; }

// A minisign key pair made with Debian's minisign for this test run.
struct KeyPair {
    std::string public_key_base64;  // the updater key setting: base64 of the public-key file
    fs::path secret_key;

    static KeyPair make(const fs::path& folder) {
        fs::create_directories(folder);
        std::system(("minisign -G -W -f -p " + (folder / "key.pub").string() + " -s " + (folder / "key.sec").string() +
                     " >/dev/null 2>&1").c_str());
        return {net::base64_encode(read_file(folder / "key.pub")), folder / "key.sec"};
    }
    // The base64 of the signature file, as the update endpoint serves it; the trusted comment names
    // the version the way the platform's release script writes it.
    std::string sign(const fs::path& file, const std::string& trusted_comment = "timestamp:1765800000\tfile:update\tversion:0.1.6") const {
        std::system(("minisign -S -s " + secret_key.string() + " -m " + file.string() + " -x " + file.string() +
                     ".minisig -t \"$(printf '" + trusted_comment + "')\" >/dev/null 2>&1").c_str());
        return net::base64_encode(read_file(file.string() + ".minisig"));
    }
};

// The local platform's update endpoint: one release, or nothing newer.
struct UpdateSite {
    std::string version = "0.1.6";
    std::string signature;
    std::string archive_bytes;
    std::optional<std::uint64_t> declared_size;
    int check_status = 200;

    testing::LoopbackServer server{[this](const testing::ReceivedRequest& request, testing::LoopbackConnection& connection) {
        if (request.target() == "/launcher/update/linux/x86_64/0.1.5") {
            if (check_status != 200) return connection.respond(check_status, "No Content", "");
            Json build{{"url", server.base_url() + "/release/update.tar.gz"}, {"signature", signature}};
            if (declared_size) build["size"] = *declared_size;
            Json answer{{"version", version},
                        {"notes", "Faster downloads"},
                        {"pub_date", "2026-12-01T10:00:00Z"},
                        {"platforms", {{"linux-x86_64", build}}}};
            return connection.respond(200, "OK", answer.dump(), {{"Content-Type", "application/json"}});
        }
        if (request.target() == "/release/update.tar.gz") return connection.respond(200, "OK", archive_bytes);
        connection.respond(404, "Not Found", "");
    }};
};

class Updater : public ::testing::Test {
protected:
    void SetUp() override {
        keys = KeyPair::make(temp.path() / "keys");
        ASSERT_FALSE(keys.public_key_base64.empty()) << "minisign is needed (Debian package minisign)";
        // The installed bundle, and the release that replaces it.
        write_file(installed / ".talvo-bundle", "");
        write_file(installed / "talvo-games-and-clubs", "old program");
        write_file(installed / "old-only.txt", "gone after the update");
        write_file(temp.path() / "release/talvo/.talvo-bundle", "");
        write_file(temp.path() / "release/talvo/talvo-games-and-clubs", "new program");
        write_file(temp.path() / "release/talvo/lib/data.txt", "0.1.6 data");
        run("tar czf " + (temp.path() / "update.tar.gz").string() + " -C " + (temp.path() / "release").string() + " talvo");
        publish(temp.path() / "update.tar.gz", keys);
    }

    void publish(const fs::path& archive, const KeyPair& signer) {
        site.signature = signer.sign(archive);
        site.archive_bytes = read_file(archive);
        site.declared_size = site.archive_bytes.size();
    }

    HostServicesSetup setup(updater::InstallTarget target) {
        HostServicesSetup setup = testing::test_setup();
        setup.updater.endpoints = {site.server.base_url() + "/launcher/update/{{target}}/{{arch}}/{{current_version}}"};
        setup.updater.public_key = keys.public_key_base64;
        setup.updater.current_version = "0.1.5";
        setup.updater.arch = "x86_64";
        setup.updater.install_target = std::move(target);
        setup.updater.download_folder = temp.path();
        return setup;
    }
    HostServicesSetup folder_setup() {
        return setup({updater::InstallTarget::Kind::Folder, installed, "talvo-games-and-clubs"});
    }

    void expect_installed_unchanged() {
        EXPECT_EQ(read_file(installed / "talvo-games-and-clubs"), "old program");
        EXPECT_TRUE(fs::exists(installed / "old-only.txt"));
        expect_no_leftovers();
    }
    void expect_no_leftovers() {
        for (const auto& entry : fs::directory_iterator(installed.parent_path()))
            EXPECT_EQ(entry.path(), installed) << "left behind: " << entry.path();
    }

    testing::TempDir temp;
    fs::path installed = temp.path() / "opt/talvo";
    KeyPair keys;
    UpdateSite site;
};

TEST_F(Updater, ChecksDownloadsVerifiesAndInstallsASignedUpdate) {
    testing::ServicesRunner runner(folder_setup());
    auto found = runner.call("plugin:updater|check");
    ASSERT_TRUE(found) << found.error();
    EXPECT_EQ(*found, (Json{{"version", "0.1.6"}, {"currentVersion", "0.1.5"}, {"notes", "Faster downloads"},
                            {"pubDate", "2026-12-01T10:00:00Z"}}));

    auto installed_answer =
        runner.call("plugin:updater|download_and_install", Json{{"onEvent", testing::RecordingHost::channel_token()}});
    ASSERT_TRUE(installed_answer) << installed_answer.error();
    EXPECT_EQ(*installed_answer, Json(nullptr));
    EXPECT_EQ(read_file(installed / "talvo-games-and-clubs"), "new program");
    EXPECT_EQ(read_file(installed / "lib/data.txt"), "0.1.6 data");
    EXPECT_FALSE(fs::exists(installed / "old-only.txt"));
    expect_no_leftovers();

    const auto events = runner.runner.host.channel_messages();
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events.front().payload, (Json{{"event", "Started"}, {"contentLength", site.archive_bytes.size()}}));
    EXPECT_EQ(events.back().payload, (Json{{"event", "Finished"}}));
    std::uint64_t received = 0;
    for (std::size_t i = 1; i + 1 < events.size(); ++i) {
        EXPECT_EQ(events[i].payload["event"], "Progress");
        received += events[i].payload["chunkLength"].get<std::uint64_t>();
    }
    EXPECT_EQ(received, site.archive_bytes.size());
}

TEST_F(Updater, RefusesAnUpdateSignedWithAnotherKey) {
    publish(temp.path() / "update.tar.gz", KeyPair::make(temp.path() / "other-keys"));
    testing::ServicesRunner runner(folder_setup());
    ASSERT_TRUE(runner.call("plugin:updater|check"));
    auto answer = runner.call("plugin:updater|download_and_install");
    ASSERT_FALSE(answer);
    EXPECT_EQ(answer.error(), "the update was signed with a different key than the updater key");
    expect_installed_unchanged();
}

TEST_F(Updater, RefusesATamperedArchive) {
    site.archive_bytes[site.archive_bytes.size() / 2] ^= 0x01;
    testing::ServicesRunner runner(folder_setup());
    ASSERT_TRUE(runner.call("plugin:updater|check"));
    auto answer = runner.call("plugin:updater|download_and_install");
    ASSERT_FALSE(answer);
    EXPECT_EQ(answer.error(), "the update's signature does not verify with the updater key");
    expect_installed_unchanged();
}

TEST_F(Updater, RefusesAForgedTrustedComment) {
    auto signature_text = *net::base64_decode(site.signature);
    const auto at = signature_text.find("file:update");
    ASSERT_NE(at, std::string::npos);
    signature_text.replace(at, 11, "file:forged");
    site.signature = net::base64_encode(signature_text);
    testing::ServicesRunner runner(folder_setup());
    ASSERT_TRUE(runner.call("plugin:updater|check"));
    EXPECT_FALSE(runner.call("plugin:updater|download_and_install"));
    expect_installed_unchanged();
}

// An old release's archive with its genuine signature, offered again under a newer version number,
// must not roll the program back.
TEST_F(Updater, RefusesASignatureThatNamesAnotherVersionOrNone) {
    struct {
        const char* trusted_comment;
        const char* refusal;
    } cases[] = {
        {"timestamp:1700000000\\tfile:update\\tversion:0.1.4", "the update's signature is for version 0.1.4, not 0.1.6"},
        {"timestamp:1700000000\\tfile:update", "the update's signature does not name its version"},
        {"timestamp:1700000000\\tfile:update version:0.1.6", "the update's signature does not name its version"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.trusted_comment);
        site.signature = keys.sign(temp.path() / "update.tar.gz", each.trusted_comment);
        testing::ServicesRunner runner(folder_setup());
        ASSERT_TRUE(runner.call("plugin:updater|check"));
        EXPECT_EQ(runner.call("plugin:updater|download_and_install").error(), each.refusal);
        expect_installed_unchanged();
    }
}

TEST_F(Updater, StopsADownloadLargerThanTheDeclaredSize) {
    site.declared_size = site.archive_bytes.size() - 1;
    testing::ServicesRunner runner(folder_setup());
    ASSERT_TRUE(runner.call("plugin:updater|check"));
    EXPECT_EQ(runner.call("plugin:updater|download_and_install").error(),
              "the update download is larger than the " + std::to_string(site.archive_bytes.size() - 1) + " bytes it may have");
    expect_installed_unchanged();
    for (const auto& entry : fs::directory_iterator(temp.path()))
        EXPECT_FALSE(entry.path().filename().string().starts_with("talvo-update-")) << entry.path();
}

TEST_F(Updater, ReportsNoUpdateForNoContentOrNothingNewer) {
    testing::ServicesRunner runner(folder_setup());
    site.check_status = 204;
    EXPECT_EQ(runner.call("plugin:updater|check").value(), Json(nullptr));
    site.check_status = 200;
    site.version = "0.1.5";
    EXPECT_EQ(runner.call("plugin:updater|check").value(), Json(nullptr));
    EXPECT_EQ(runner.call("plugin:updater|download_and_install").error(), "there is no update to download: check for one first");
}

TEST_F(Updater, RefusesToCheckWithoutAKey) {
    auto without_key = folder_setup();
    without_key.updater.public_key = "";
    testing::ServicesRunner runner(std::move(without_key));
    EXPECT_EQ(runner.call("plugin:updater|check").error(), "this build has no updater key, so updates cannot be verified");
    EXPECT_TRUE(site.server.requests().empty());
}

TEST_F(Updater, RefusesASignedArchiveThatIsNotABundle) {
    write_file(temp.path() / "stray/readme.txt", "not a program");
    run("tar czf " + (temp.path() / "stray.tar.gz").string() + " -C " + (temp.path() / "stray").string() + " readme.txt");
    publish(temp.path() / "stray.tar.gz", keys);
    testing::ServicesRunner runner(folder_setup());
    ASSERT_TRUE(runner.call("plugin:updater|check"));
    EXPECT_EQ(runner.call("plugin:updater|download_and_install").error(),
              "the update does not hold a program bundle with talvo-games-and-clubs");
    expect_installed_unchanged();
}

TEST_F(Updater, NeverWritesOutsideTheStagingFolder) {
    // A signed archive whose entry climbs out of the folder it is unpacked into.
    run("python3 -c \"import tarfile,io; t=tarfile.open('" + (temp.path() / "evil.tar.gz").string() +
        "','w:gz'); i=tarfile.TarInfo('../../escaped.txt'); d=b'x'; i.size=len(d); t.addfile(i, io.BytesIO(d)); t.close()\"");
    publish(temp.path() / "evil.tar.gz", keys);
    testing::ServicesRunner runner(folder_setup());
    ASSERT_TRUE(runner.call("plugin:updater|check"));
    auto answer = runner.call("plugin:updater|download_and_install");
    ASSERT_FALSE(answer);
    EXPECT_NE(answer.error().find("outside"), std::string::npos) << answer.error();
    EXPECT_FALSE(fs::exists(temp.path() / "escaped.txt"));
    EXPECT_FALSE(fs::exists(temp.path() / "opt/escaped.txt"));
    expect_installed_unchanged();
}

TEST_F(Updater, ReplacesAnAppImageInOneStep) {
    const fs::path image = temp.path() / "apps/Talvo.AppImage";
    write_file(image, "old image");
    write_file(temp.path() / "image-release/Talvo.AppImage", "new image");
    run("tar czf " + (temp.path() / "image.tar.gz").string() + " -C " + (temp.path() / "image-release").string() + " Talvo.AppImage");
    publish(temp.path() / "image.tar.gz", keys);
    testing::ServicesRunner runner(setup({updater::InstallTarget::Kind::AppImage, image, {}}));
    ASSERT_TRUE(runner.call("plugin:updater|check"));
    auto answer = runner.call("plugin:updater|download_and_install");
    ASSERT_TRUE(answer) << answer.error();
    EXPECT_EQ(read_file(image), "new image");
    EXPECT_TRUE((fs::status(image).permissions() & fs::perms::owner_exec) != fs::perms::none);
    EXPECT_EQ(std::distance(fs::directory_iterator(image.parent_path()), fs::directory_iterator()), 1);
}

TEST_F(Updater, DownloadAndInstallAreSeparateStepsToo) {
    testing::ServicesRunner runner(folder_setup());
    EXPECT_EQ(runner.call("plugin:updater|install").error(), "there is no downloaded update to install");
    ASSERT_TRUE(runner.call("plugin:updater|check"));
    ASSERT_TRUE(runner.call("plugin:updater|download"));
    EXPECT_EQ(read_file(installed / "talvo-games-and-clubs"), "old program");
    ASSERT_TRUE(runner.call("plugin:updater|install"));
    EXPECT_EQ(read_file(installed / "talvo-games-and-clubs"), "new program");
}

TEST_F(Updater, AProgramOutsideABundleCannotReplaceItself) {
    auto setup_without_target = folder_setup();
    setup_without_target.updater.install_target.reset();
    testing::ServicesRunner runner(std::move(setup_without_target));
    ASSERT_TRUE(runner.call("plugin:updater|check"));
    auto answer = runner.call("plugin:updater|download_and_install");
    ASSERT_FALSE(answer);
    EXPECT_NE(answer.error().find("cannot replace itself"), std::string::npos);
}

}  // namespace
}  // namespace talvo
