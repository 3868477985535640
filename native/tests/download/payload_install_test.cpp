/*
 * Tests install_payload, which unpacks a downloaded archive held in the install folder's .download
 * directory over an existing install. SetUp puts a previous install ("v1") and an empty partial
 * file in place. The failing cases check, through expect_previous_install_and_no_staging, that the
 * old files and the partial file stay and that nothing else is left in .download. The passing case
 * checks that the new file replaces the old one and that the .download/.unpack staging folder is
 * gone.
 */
#include "download/payload_install.h"

#include <gtest/gtest.h>

#include "download/support/zip_builder.h"
#include "support/temp_dir.h"

namespace talvo::download {
namespace {

namespace fs = std::filesystem;
using testing::ZipEntry;

class PayloadInstall : public ::testing::Test {
protected:
    void SetUp() override {
        testing::write_file(install_dir / "Game/run", "v1");
        testing::write_file(partial_file, "");
    }

    void expect_previous_install_and_no_staging() {
        EXPECT_EQ(testing::read_file(install_dir / "Game/run"), "v1");
        EXPECT_TRUE(fs::exists(partial_file));
        std::vector<fs::path> in_download_dir;
        for (const auto& entry : fs::directory_iterator(install_dir / ".download")) in_download_dir.push_back(entry.path());
        // The partial file must be the only entry in .download, so any leftover staging directory
        // makes this comparison fail.
        EXPECT_EQ(in_download_dir, std::vector<fs::path>{partial_file});
    }

    testing::TempDir temp;
    fs::path install_dir = temp / "games/space";
    fs::path partial_file = install_dir / ".download/2.part";
};

TEST_F(PayloadInstall, AZipBombLeavesNothingPartialBehind) {
    // 20u << 20 is 20 MiB of zeros, far above the 100000 bytes declared to install_payload.
    testing::write_zip(partial_file, {ZipEntry::file("Game/run", "v2"), ZipEntry::file("Game/bomb.bin", std::string(20u << 20, '\0'))});
    auto result = install_payload(partial_file, install_dir, "https://cdn.example/b/game.zip", 100000);
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error(), "The archive unpacks to far more than the build's declared size");
    expect_previous_install_and_no_staging();
}

TEST_F(PayloadInstall, AHostileArchiveLeavesNothingPartialBehind) {
    // Symlink entries whose targets climb out through "..", or point at ".", followed by a file
    // written through one of them; the install must refuse them all.
    testing::write_zip(partial_file, {ZipEntry::symlink("a", "y/y/y/y/../../../../pwned"), ZipEntry::symlink("y", "."),
                                      ZipEntry::file("a", "pwned"), ZipEntry::symlink("a", ".")});
    auto result = install_payload(partial_file, install_dir, "https://cdn.example/b/game.zip");
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error(), "Invalid file path");
    expect_previous_install_and_no_staging();
    // temp/pwned sits two levels above install_dir, where the climbing symlink target would have
    // pointed.
    EXPECT_FALSE(fs::exists(temp / "pwned"));
}

TEST_F(PayloadInstall, ADeclaredSizeWithinReachInstalls) {
    testing::write_zip(partial_file, {ZipEntry::file("Game/run", "v2", 0100755)});
    // The declared size equals the archive's own size on disk, which the two-byte "v2" unpacks
    // well within.
    auto result = install_payload(partial_file, install_dir, "https://cdn.example/b/game.zip", fs::file_size(partial_file));
    ASSERT_TRUE(result.has_value()) << result.error();
    EXPECT_EQ(testing::read_file(install_dir / "Game/run"), "v2");
    EXPECT_FALSE(fs::exists(install_dir / ".download/.unpack"));
}

}  // namespace
}  // namespace talvo::download
