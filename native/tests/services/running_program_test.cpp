// $APPIMAGE is trusted only when it is the file the program runs from: otherwise an update would
// replace whatever file the variable names.
#include <gtest/gtest.h>

#include "os/running_program.h"
#include "support/temp_dir.h"

namespace talvo {
namespace {

namespace fs = std::filesystem;

class RunsFromImage : public ::testing::Test {
protected:
    void SetUp() override {
        testing::write_file(image, "appimage");
        testing::write_file(other, "a file of the user's");
        fs::create_symlink(image, temp.path() / "link.AppImage");
    }

    // The AppImage runtime's FUSE mount of `source`, holding the program, as /proc/self/mountinfo shows it.
    std::string mountinfo_with(const fs::path& source) const {
        std::string escaped;
        for (char c : source.string()) escaped += c == ' ' ? std::string("\\040") : std::string(1, c);
        return "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
               "95 22 0:50 / /tmp/.mount_Talvo\\040x rw,nosuid,nodev shared:52 - fuse.Talvo.AppImage " +
               escaped + " ro,user_id=1000\n";
    }

    testing::TempDir temp;
    fs::path image = temp.path() / "Talvo Games.AppImage";
    fs::path other = temp.path() / ".bashrc";
    fs::path inside = "/tmp/.mount_Talvo x/usr/bin/talvo-games-and-clubs";
    fs::path outside = "/usr/bin/talvo-games-and-clubs";
};

TEST_F(RunsFromImage, AcceptsTheMountedImageOrThePathTheProgramWasStartedFrom) {
    EXPECT_TRUE(os::runs_from_image(image, inside, mountinfo_with(image), {}));
    EXPECT_TRUE(os::runs_from_image(image, outside, mountinfo_with(other), {temp.path() / "link.AppImage"}));
    EXPECT_TRUE(os::runs_from_image(image, outside, "", {"/nowhere", image}));
}

TEST_F(RunsFromImage, RefusesAVariableThatNamesAnotherFile) {
    EXPECT_FALSE(os::runs_from_image(other, inside, mountinfo_with(image), {image}));
    EXPECT_FALSE(os::runs_from_image(other, outside, mountinfo_with(other), {outside}));
    EXPECT_FALSE(os::runs_from_image(other, outside, "", {}));
    EXPECT_FALSE(os::runs_from_image(other, inside, "garbage\n-\n", {"", "relative/none"}));
}

}  // namespace
}  // namespace talvo
