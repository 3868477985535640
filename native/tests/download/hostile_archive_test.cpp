// Archives made to write outside the folder they are unpacked into. Each is unpacked with the
// kernel's resolution and with the component walk used where openat2 is missing, through both
// libarchive readers, and must fail with nothing created or changed outside.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <random>

#include "download/support/zip_builder.h"
#include "download/zip_extractor.h"
#include "support/temp_dir.h"

namespace talvo::download {
namespace {

namespace fs = std::filesystem;
using testing::DirectorySize;
using testing::ZipEntry;

// What the attacker may use besides the archive: where the install folder lies, and a name in /tmp.
struct Surroundings {
    std::size_t destination_depth;  // components of the install folder's absolute path
    std::string tmp_name;           // a fresh name directly in /tmp
};

struct HostileCase {
    const char* name;
    std::function<std::vector<ZipEntry>(const Surroundings&)> entries;
    const char* error = "Invalid file path";
};

std::string repeat(std::string_view part, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) text += part;
    return text;
}

ZipEntry device(std::string name, std::uint32_t type) {
    ZipEntry entry = ZipEntry::file(std::move(name), "", type | 0644);
    entry.method = testing::ZipMethod::Stored;
    return entry;
}

// Links and file types come from the central directory, so only the seekable reader sees them; the
// streaming reader makes every such entry a plain file.
const HostileCase link_and_type_cases[] = {
    // The chain from the report: "a" leads through "y" links that do not exist yet, so its text
    // looks inside when it is made; once "y" is ".", writing the file "a" through it lands outside.
    {"link_chain", [](const Surroundings&) {
         return std::vector{ZipEntry::symlink("a", "y/y/y/../outside/pwned"), ZipEntry::symlink("y", "."), ZipEntry::file("a", "pwned"),
                            ZipEntry::symlink("a", ".")};
     }},
    {"link_chain_nested_deeper", [](const Surroundings&) {
         return std::vector{ZipEntry::directory("d/e/"), ZipEntry::symlink("d/e/a", "y/y/y/y/y/../../../outside/pwned"),
                            ZipEntry::symlink("d/e/y", "."), ZipEntry::file("d/e/a", "pwned"), ZipEntry::symlink("d/e/a", ".")};
     }},
    {"link_chain_reaching_tmp", [](const Surroundings& around) {
         std::string climb = repeat("y/", around.destination_depth) + repeat("../", around.destination_depth);
         return std::vector{ZipEntry::symlink("t", climb + "tmp/" + around.tmp_name), ZipEntry::symlink("y", "."), ZipEntry::file("t", "pwned")};
     }},
    {"entry_through_a_link_to_tmp", [](const Surroundings& around) {
         return std::vector{ZipEntry::symlink("t", "/tmp"), ZipEntry::file("t/" + around.tmp_name, "pwned")};
     }},
    {"entry_through_a_chained_link_to_tmp", [](const Surroundings& around) {
         std::string climb = repeat("y/", around.destination_depth) + repeat("../", around.destination_depth);
         return std::vector{ZipEntry::symlink("t", climb + "tmp"), ZipEntry::symlink("y", "."), ZipEntry::file("t/" + around.tmp_name, "pwned")};
     }},
    {"link_made_through_a_link_replaced_later", [](const Surroundings&) {
         return std::vector{ZipEntry::directory("deep/er/"), ZipEntry::directory("deep/outside/"), ZipEntry::symlink("p", "."),
                            ZipEntry::symlink("p/l", "../outside"), ZipEntry::symlink("p", "deep/er")};
     }},
    {"character_device", [](const Surroundings&) { return std::vector{device("tty", 0020000)}; }, "Unsupported file type"},
    {"block_device", [](const Surroundings&) { return std::vector{device("disk", 0060000)}; }, "Unsupported file type"},
};

const HostileCase name_cases[] = {
    {"absolute_name", [](const Surroundings& around) { return std::vector{ZipEntry::file("/tmp/" + around.tmp_name, "pwned")}; }},
    {"climbing_name", [](const Surroundings&) { return std::vector{ZipEntry::file("../outside/pwned", "pwned")}; }},
    {"climbing_after_a_folder", [](const Surroundings&) { return std::vector{ZipEntry::file("a/../../outside/pwned", "pwned")}; }},
};

ExtractOptions resolved_with(BeneathResolver resolver) {
    ExtractOptions options;
    options.resolver = resolver;
    return options;
}

std::map<std::string, std::string> snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        files[entry.path().lexically_relative(folder).string()] = entry.is_symlink() ? "link" : testing::read_file(entry.path());
    return files;
}

std::string fresh_tmp_name() {
    std::random_device random;
    return "talvo-escape-" + std::to_string(::getpid()) + "-" + std::to_string(random());
}

using HostileParam = std::tuple<HostileCase, BeneathResolver, DirectorySize>;

class HostileArchive : public ::testing::TestWithParam<HostileParam> {
protected:
    void SetUp() override {
        testing::write_file(outside / "keep.txt", "sentinel");
        fs::create_directories(destination);
        fs::path absolute = fs::canonical(destination);
        around = {static_cast<std::size_t>(std::distance(absolute.begin(), absolute.end())) - 1, fresh_tmp_name()};
    }

    testing::TempDir temp;
    fs::path archive = temp / "build.zip";
    fs::path destination = temp / "install";
    fs::path outside = temp / "outside";
    Surroundings around;
};

TEST_P(HostileArchive, IsRefusedWithNothingWrittenOutside) {
    auto [hostile, resolver, directory_size] = GetParam();
    if (resolver == BeneathResolver::Kernel && available_beneath_resolver() != BeneathResolver::Kernel)
        GTEST_SKIP() << "openat2 is not available here";
    auto before = snapshot(outside);
    testing::write_zip(archive, hostile.entries(around), directory_size);

    auto result = extract_zip(archive, destination, resolved_with(resolver));

    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error(), hostile.error);
    EXPECT_EQ(snapshot(outside), before);
    EXPECT_FALSE(fs::exists(fs::symlink_status(fs::path("/tmp") / around.tmp_name)));
    std::vector<std::string> beside;
    for (const auto& entry : fs::directory_iterator(temp.path())) beside.push_back(entry.path().filename().string());
    std::sort(beside.begin(), beside.end());
    EXPECT_EQ(beside, (std::vector<std::string>{"build.zip", "install", "outside"}));
}

std::string hostile_name(const ::testing::TestParamInfo<HostileParam>& info) {
    return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) == BeneathResolver::Kernel ? "_openat2" : "_walk") +
           (std::get<2>(info.param) == DirectorySize::Exact ? "_seekable" : "_streaming");
}

INSTANTIATE_TEST_SUITE_P(LinksAndTypes, HostileArchive,
                         ::testing::Combine(::testing::ValuesIn(link_and_type_cases),
                                            ::testing::Values(BeneathResolver::Kernel, BeneathResolver::ComponentWalk),
                                            ::testing::Values(DirectorySize::Exact)),
                         hostile_name);

INSTANTIATE_TEST_SUITE_P(Names, HostileArchive,
                         ::testing::Combine(::testing::ValuesIn(name_cases),
                                            ::testing::Values(BeneathResolver::Kernel, BeneathResolver::ComponentWalk),
                                            ::testing::Values(DirectorySize::Exact, DirectorySize::WithReservedRoom)),
                         hostile_name);

// libarchive reads a pipe entry as an empty plain file: nothing to refuse, but never a pipe.
TEST(PipeEntry, NeverBecomesAPipe) {
    testing::TempDir temp;
    testing::write_zip(temp / "build.zip", {device("pipe", 0010000)});
    auto result = extract_zip(temp / "build.zip", temp / "install");
    ASSERT_TRUE(result.has_value()) << result.error();
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(temp / "install/pipe")));
}

class ExistingNames : public ::testing::TestWithParam<BeneathResolver> {};

// A file entry never writes through what already has its name: a hard link to a file outside, or
// a link leading out, is replaced by a new file.
TEST_P(ExistingNames, AreReplacedNotWrittenThrough) {
    testing::TempDir temp;
    fs::path destination = temp / "install";
    testing::write_file(temp / "outside/passwd", "root:x:0:0");
    testing::write_file(temp / "outside/config.txt", "sentinel");
    fs::create_directories(destination);
    fs::create_hard_link(temp / "outside/passwd", destination / "passwd");
    fs::create_symlink("../outside/config.txt", destination / "config");
    testing::write_zip(temp / "build.zip", {ZipEntry::file("passwd", "pwned"), ZipEntry::file("config", "pwned")});

    auto result = extract_zip(temp / "build.zip", destination, resolved_with(GetParam()));

    ASSERT_TRUE(result.has_value()) << result.error();
    EXPECT_EQ(testing::read_file(temp / "outside/passwd"), "root:x:0:0");
    EXPECT_EQ(testing::read_file(temp / "outside/config.txt"), "sentinel");
    EXPECT_EQ(testing::read_file(destination / "passwd"), "pwned");
    EXPECT_EQ(fs::hard_link_count(destination / "passwd"), 1u);
    EXPECT_FALSE(fs::is_symlink(destination / "config"));
}

INSTANTIATE_TEST_SUITE_P(Resolvers, ExistingNames, ::testing::Values(BeneathResolver::Kernel, BeneathResolver::ComponentWalk),
                         [](const auto& info) { return info.param == BeneathResolver::Kernel ? "openat2" : "walk"; });

class InsideLinks : public ::testing::TestWithParam<BeneathResolver> {};

// Links that stay inside keep working, whichever way they are resolved: through folders, up with
// "..", in chains, and to an entry that comes later in the archive.
TEST_P(InsideLinks, AreCreatedAndFollowedBelowTheFolder) {
    testing::TempDir temp;
    testing::write_zip(temp / "build.zip", {ZipEntry::symlink("lib/current", "../versions/2"), ZipEntry::directory("versions/2/"),
                                            ZipEntry::file("lib/current/run", "v2"), ZipEntry::symlink("bin/run", "../lib/current/run"),
                                            ZipEntry::symlink("up", "."), ZipEntry::file("up/up/top.txt", "top")});

    auto result = extract_zip(temp / "build.zip", temp / "install", resolved_with(GetParam()));

    ASSERT_TRUE(result.has_value()) << result.error();
    EXPECT_EQ(testing::read_file(temp / "install/versions/2/run"), "v2");
    EXPECT_EQ(testing::read_file(temp / "install/bin/run"), "v2");
    EXPECT_EQ(testing::read_file(temp / "install/top.txt"), "top");
}

INSTANTIATE_TEST_SUITE_P(Resolvers, InsideLinks, ::testing::Values(BeneathResolver::Kernel, BeneathResolver::ComponentWalk),
                         [](const auto& info) { return info.param == BeneathResolver::Kernel ? "openat2" : "walk"; });

}  // namespace
}  // namespace talvo::download
