#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/temp_dir.h"
#include "download/support/zip_builder.h"
#include "download/zip_extractor.h"

namespace talvo::download {
namespace {

namespace fs = std::filesystem;
using testing::MadeBy;
using testing::ZipEntry;
using testing::ZipMethod;

class ZipExtraction : public ::testing::Test {
protected:
    Result<void> extract(const std::vector<ZipEntry>& entries) {
        testing::write_zip(archive, entries);
        return extract_zip(archive, destination);
    }

    testing::TempDir temp;
    fs::path archive = temp / "build.zip";
    fs::path destination = temp / "install";
};

struct MethodCase {
    const char* name;
    ZipMethod method;
    const char* error;  // nullptr: unpacks
};

class ZipMethods : public ZipExtraction, public ::testing::WithParamInterface<MethodCase> {};

TEST_P(ZipMethods, UnpackOrRefuseClearly) {
    std::string content(100000, 'x');
    for (std::size_t i = 0; i < content.size(); i += 7) content[i] = static_cast<char>('a' + i % 26);
    ZipEntry entry = ZipEntry::file("data.bin", content);
    entry.method = GetParam().method;
    auto result = extract({entry});
    if (!GetParam().error) {
        ASSERT_TRUE(result.has_value()) << result.error();
        EXPECT_EQ(testing::read_file(destination / "data.bin"), content);
    } else {
        ASSERT_FALSE(result.has_value());
        EXPECT_EQ(result.error(), GetParam().error);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ZipMethods,
                         ::testing::Values(MethodCase{"stored", ZipMethod::Stored, nullptr},
                                           MethodCase{"deflate", ZipMethod::Deflate, nullptr},
                                           MethodCase{"bzip2", ZipMethod::Bzip2, nullptr},
                                           MethodCase{"lzma", ZipMethod::Lzma, nullptr},
                                           MethodCase{"xz", ZipMethod::Xz, nullptr},
                                           MethodCase{"zstandard", ZipMethod::Zstandard, nullptr},
                                           MethodCase{"deflate64", ZipMethod::Deflate64, "Compression method not supported"},
                                           MethodCase{"implode", ZipMethod::Implode, "Compression method not supported"}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ZipExtraction, KeepsStoredPathsAndWrappingFolders) {
    auto result = extract({ZipEntry::directory("Game/"), ZipEntry::file("Game/bin/run", "#!"), ZipEntry::file("Game/data/a.pak", "A"),
                           ZipEntry::file("./Game/./readme.txt", "R"), ZipEntry::file("Game/x/../b.txt", "B")});
    ASSERT_TRUE(result.has_value()) << result.error();
    EXPECT_EQ(testing::read_file(destination / "Game/bin/run"), "#!");
    EXPECT_EQ(testing::read_file(destination / "Game/data/a.pak"), "A");
    EXPECT_EQ(testing::read_file(destination / "Game/readme.txt"), "R");
    EXPECT_EQ(testing::read_file(destination / "Game/b.txt"), "B");
}

TEST_F(ZipExtraction, ReadsNonAsciiNamesWhateverTheProcessLocale) {
    auto result = extract({ZipEntry::file("Spiele/K\xC3\xB6nig.dat", "k")});
    ASSERT_TRUE(result.has_value()) << result.error();
    EXPECT_EQ(testing::read_file(destination / "Spiele/K\xC3\xB6nig.dat"), "k");
}

TEST_F(ZipExtraction, RefusesNamesThatEscapeAndWritesNothingOutside) {
    for (const char* name : {"../evil.txt", "a/../../evil.txt", "/tmp/evil.txt", "..//evil.txt"}) {
        auto result = extract({ZipEntry::file(name, "pwned")});
        ASSERT_FALSE(result.has_value()) << name;
        EXPECT_EQ(result.error(), "Invalid file path") << name;
    }
    EXPECT_FALSE(fs::exists(temp / "evil.txt"));
}

TEST_F(ZipExtraction, CreatesLinksThatStayInsideAndRefusesOnesThatLeave) {
    auto inside = extract({ZipEntry::file("lib/libgame.so.1", "elf"), ZipEntry::symlink("lib/libgame.so", "libgame.so.1")});
    ASSERT_TRUE(inside.has_value()) << inside.error();
    EXPECT_TRUE(fs::is_symlink(destination / "lib/libgame.so"));
    EXPECT_EQ(testing::read_file(destination / "lib/libgame.so"), "elf");

    for (const char* target : {"../../outside", "/etc/passwd", "lib/../../x"}) {
        auto outside = extract({ZipEntry::symlink("escape", target)});
        ASSERT_FALSE(outside.has_value()) << target;
        EXPECT_EQ(outside.error(), "Invalid file path") << target;
    }
}

TEST_F(ZipExtraction, FollowsExistingLinksWhenCheckingWhereAnEntryLands) {
    fs::create_directories(temp / "outside");
    fs::create_directories(destination);
    fs::create_directory_symlink(temp / "outside", destination / "out");
    auto through_link = extract({ZipEntry::file("out/evil.txt", "pwned")});
    ASSERT_FALSE(through_link.has_value());
    EXPECT_EQ(through_link.error(), "Invalid file path");
    EXPECT_FALSE(fs::exists(temp / "outside/evil.txt"));

    // "sub/up" leads back to the root, which is fine; a link placed through it that climbs once
    // more would lead out of it.
    auto chained = extract({ZipEntry::symlink("sub/up", ".."), ZipEntry::symlink("sub/up/escape", "../x")});
    ASSERT_FALSE(chained.has_value());
    EXPECT_EQ(chained.error(), "Invalid file path");
}

TEST_F(ZipExtraction, AppliesPermissionsFromTheEntriesAttributes) {
    ZipEntry dos_read_only{"readme.txt", "r", ZipMethod::Stored, MadeBy::MsDos, 0x01, false};
    ZipEntry dos_plain{"notes.txt", "n", ZipMethod::Stored, MadeBy::MsDos, 0x20, false};
    auto result = extract({ZipEntry::file("bin/game", "#!/bin/sh\n", 0100755), ZipEntry::file("data.pak", "d", 0100600),
                           ZipEntry::file("suid", "s", 0104755), dos_read_only, dos_plain});
    ASSERT_TRUE(result.has_value()) << result.error();
    EXPECT_EQ(testing::permissions_of(destination / "bin/game"), 0755u);
    EXPECT_EQ(testing::permissions_of(destination / "data.pak"), 0600u);
    EXPECT_EQ(testing::permissions_of(destination / "suid"), 0755u);
    EXPECT_EQ(testing::permissions_of(destination / "readme.txt"), 0444u);
    EXPECT_EQ(testing::permissions_of(destination / "notes.txt"), 0664u);
    EXPECT_EQ(testing::permissions_of(destination / "bin") & 0700u, 0700u);
}

TEST_F(ZipExtraction, IgnoresAFoldersStoredModeAndKeepsItUsable) {
    ZipEntry closed = ZipEntry::directory("locked/");
    closed.external_attributes = (040000u << 16) | 0x10;
    auto result = extract({closed, ZipEntry::file("locked/inner/file", "f")});
    ASSERT_TRUE(result.has_value()) << result.error();
    EXPECT_EQ(testing::permissions_of(destination / "locked") & 0700u, 0700u);
    EXPECT_EQ(testing::read_file(destination / "locked/inner/file"), "f");
}

TEST_F(ZipExtraction, RefusesEncryptedEntries) {
    ZipEntry secret = ZipEntry::file("secret.bin", "cipher");
    secret.encrypted = true;
    secret.method = ZipMethod::Stored;
    auto result = extract({secret});
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error(), "Password required to decrypt file");
}

TEST_F(ZipExtraction, ReportsWhatIsNotAZipArchive) {
    testing::write_file(archive, "this is not an archive");
    auto result = extract_zip(archive, destination);
    ASSERT_FALSE(result.has_value());
    EXPECT_FALSE(result.error().empty());
    EXPECT_EQ(extract_zip(temp / "missing.zip", destination).error(), "No such file or directory");
}

}  // namespace
}  // namespace talvo::download
