/*
 * Tests extract_zip on archives written by the ZIP builder and, in two cases, by the 7z and bsdtar
 * tools. Each ZipExtraction test writes its entries to build.zip in a fresh temporary folder and
 * unpacks them into install in that folder. Parameterised tables cover each compression method and
 * how stored modes combine with the umask. The other tests cover where entries and links may land,
 * encryption, damaged or overstated data, the limit tied to a declared size and the free-space
 * check.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <map>
#include <random>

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
    // Rewrites build.zip on each call, so tests that loop over cases reuse one archive path and
    // one destination.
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
    // Every seventh byte becomes a letter, so the 100000 bytes compress well but are not a single
    // run.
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

// The builder stores Deflate data under the Implode number, so the one refusal here turns on the
// method number alone.
INSTANTIATE_TEST_SUITE_P(Table, ZipMethods,
                         ::testing::Values(MethodCase{"stored", ZipMethod::Stored, nullptr},
                                           MethodCase{"deflate", ZipMethod::Deflate, nullptr},
                                           MethodCase{"bzip2", ZipMethod::Bzip2, nullptr},
                                           MethodCase{"lzma", ZipMethod::Lzma, nullptr},
                                           MethodCase{"xz", ZipMethod::Xz, nullptr},
                                           MethodCase{"zstandard", ZipMethod::Zstandard, nullptr},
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
    // A plain climb, a climb past the name's own folder, an absolute path and a climb with a
    // doubled slash.
    for (const char* name : {"../evil.txt", "a/../../evil.txt", "/tmp/evil.txt", "..//evil.txt"}) {
        auto result = extract({ZipEntry::file(name, "pwned")});
        ASSERT_FALSE(result.has_value()) << name;
        EXPECT_EQ(result.error(), "Invalid file path") << name;
    }
    EXPECT_FALSE(fs::exists(temp / "evil.txt"));
}

TEST_F(ZipExtraction, CreatesLinksThatStayInsideAndRefusesOnesThatLeave) {
    // The relative target libgame.so.1 is resolved from the link's own folder, lib, so it stays
    // inside.
    auto inside = extract({ZipEntry::file("lib/libgame.so.1", "elf"), ZipEntry::symlink("lib/libgame.so", "libgame.so.1")});
    ASSERT_TRUE(inside.has_value()) << inside.error();
    EXPECT_TRUE(fs::is_symlink(destination / "lib/libgame.so"));
    EXPECT_EQ(testing::read_file(destination / "lib/libgame.so"), "elf");

    // lib/../../x escapes because it is resolved from the folder of the link, here the root, and
    // climbs one level more than it descends.
    for (const char* target : {"../../outside", "/etc/passwd", "lib/../../x"}) {
        auto outside = extract({ZipEntry::symlink("escape", target)});
        ASSERT_FALSE(outside.has_value()) << target;
        EXPECT_EQ(outside.error(), "Invalid file path") << target;
    }
}

TEST_F(ZipExtraction, FollowsExistingLinksWhenCheckingWhereAnEntryLands) {
    fs::create_directories(temp / "outside");
    fs::create_directories(destination);
    // A link already in the destination leads outside, and an entry whose path passes through it
    // must be refused even though its name looks harmless.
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

// Sets the process umask for one test and puts the previous one back.
class ScopedUmask {
public:
    // umask sets the new mask and returns the old one, which the destructor restores. The mask is
    // process-wide, so leaving it changed would affect later tests.
    explicit ScopedUmask(mode_t mask) : previous_(::umask(mask)) {}
    ~ScopedUmask() { ::umask(previous_); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t previous_;
};

struct ModeCase {
    const char* name;
    mode_t umask;
    unsigned executable, world_writable, private_file, set_user_id, dos_read_only, dos_plain;
};

class ZipModes : public ZipExtraction, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ZipModes, StoredModesAreMaskedByTheUmaskWithoutSpecialBits) {
    ScopedUmask umask(GetParam().umask);
    // DOS-made entries with attribute 0x01 (read-only) and 0x20 (archive): their low 16 bits are
    // DOS flags, not a mode.
    ZipEntry dos_read_only{"readme.txt", "r", ZipMethod::Stored, MadeBy::MsDos, 0x01, false};
    ZipEntry dos_plain{"notes.txt", "n", ZipMethod::Stored, MadeBy::MsDos, 0x20, false};
    auto result = extract({ZipEntry::file("bin/game", "#!/bin/sh\n", 0100755), ZipEntry::file("shared.cfg", "w", 0100777),
                           ZipEntry::file("data.pak", "d", 0100600), ZipEntry::file("suid", "s", 0107777), dos_read_only, dos_plain});
    ASSERT_TRUE(result.has_value()) << result.error();
    EXPECT_EQ(testing::permissions_of(destination / "bin/game"), GetParam().executable);
    EXPECT_EQ(testing::permissions_of(destination / "shared.cfg"), GetParam().world_writable);
    EXPECT_EQ(testing::permissions_of(destination / "data.pak"), GetParam().private_file);
    EXPECT_EQ(testing::permissions_of(destination / "suid"), GetParam().set_user_id);
    EXPECT_EQ(testing::permissions_of(destination / "readme.txt"), GetParam().dos_read_only);
    EXPECT_EQ(testing::permissions_of(destination / "notes.txt"), GetParam().dos_plain);
    // Only the owner bits are checked on the folder created for bin/game.
    EXPECT_EQ(testing::permissions_of(destination / "bin") & 0700u, 0700u);
}

INSTANTIATE_TEST_SUITE_P(Table, ZipModes,
                         ::testing::Values(ModeCase{"umask_022", 022, 0755, 0755, 0600, 0755, 0444, 0644},
                                           ModeCase{"umask_002", 002, 0755, 0775, 0600, 0775, 0444, 0664},
                                           ModeCase{"umask_077", 077, 0700, 0700, 0600, 0700, 0400, 0600}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ZipExtraction, IgnoresAFoldersStoredModeAndKeepsItUsable) {
    ZipEntry closed = ZipEntry::directory("locked/");
    // A directory type with no permission bits at all, although extraction still has to write
    // inside the folder.
    closed.external_attributes = (040000u << 16) | 0x10;
    auto result = extract({closed, ZipEntry::file("locked/inner/file", "f")});
    ASSERT_TRUE(result.has_value()) << result.error();
    EXPECT_EQ(testing::permissions_of(destination / "locked") & 0700u, 0700u);
    EXPECT_EQ(testing::read_file(destination / "locked/inner/file"), "f");
}

TEST_F(ZipExtraction, RefusesEncryptedEntries) {
    ZipEntry secret = ZipEntry::file("secret.bin", "cipher");
    secret.encrypted = true;
    // Stored, so only the encryption flag can make extraction fail, since the builder leaves the
    // data as it is.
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
    // A missing archive yields the system's text for a missing file.
    EXPECT_EQ(extract_zip(temp / "missing.zip", destination).error(), "No such file or directory");
}

std::string run(const std::string& command) {
    // An empty answer means success, so an ASSERT_EQ against "" prints the command that failed.
    return std::system(command.c_str()) == 0 ? "" : "failed: " + command;
}

std::string random_bytes(std::size_t size, unsigned seed) {
    // A fixed seed gives the same bytes on every run. Each byte is the low 8 bits of one generator
    // output, so the data barely compresses.
    std::mt19937 generator(seed);
    std::string data(size, '\0');
    for (char& c : data) c = static_cast<char>(generator());
    return data;
}

// Builds made by 7-Zip with Deflate64: entries larger than the window, matches reaching far back,
// an empty file and nested folders.
class SevenZipDeflate64 : public ZipExtraction {
protected:
    void SetUp() override {
        std::string block = random_bytes(50000, 7);
        files["Game/bin/run"] = "#!/bin/sh\necho game\n";
        // The second copy of block begins 62000 bytes after the first, farther back than 32 KiB
        // but within 64 KiB. The third copy begins 200000 bytes after the second.
        files["Game/data/level.pak"] = block + random_bytes(12000, 8) + block + std::string(150000, 'z') + block;
        files["Game/data/empty.txt"] = "";
        std::string script;
        // 30000 short lines whose numbers, i * 7919 % 4093, repeat with a period of 4093 because
        // 4093 is prime.
        for (int i = 0; i < 30000; ++i) script += "spawn " + std::to_string(i * 7919 % 4093) + "\n";
        files["Game/script.txt"] = script;
        for (const auto& [name, content] : files) testing::write_file(temp / "src" / name, content);
        // Runs from inside src so that the archive stores names starting at Game/. 7z must be on
        // the path.
        ASSERT_EQ(run("cd '" + (temp / "src").string() + "' && 7z a -tzip -mm=Deflate64 '" + archive.string() + "' Game > /dev/null"), "")
            << "7z (p7zip-full) must be installed";
    }

    std::map<std::string, std::string> files;
};

TEST_F(SevenZipDeflate64, InstallsEveryEntry) {
    auto result = extract_zip(archive, destination);
    ASSERT_TRUE(result.has_value()) << result.error();
    for (const auto& [name, content] : files) {
        std::string unpacked = testing::read_file(destination / name);
        EXPECT_EQ(unpacked.size(), content.size()) << name;
        // EXPECT_TRUE rather than EXPECT_EQ keeps a failure from printing hundreds of kilobytes.
        EXPECT_TRUE(unpacked == content) << name;
    }
}

TEST_F(SevenZipDeflate64, DamagedDataFailsTheExtraction) {
    std::string bytes = testing::read_file(archive);
    // The first occurrence is the name in level.pak's local header, which comes before its data.
    // Bytes 200 to 260 past it then fall in that entry's compressed data, which is far longer.
    std::size_t level = bytes.find("level.pak");
    ASSERT_NE(level, std::string::npos);
    for (std::size_t i = level + 200; i < level + 260; ++i) bytes[i] = static_cast<char>(~bytes[i]);
    testing::write_file(archive, bytes);
    auto result = extract_zip(archive, destination);
    ASSERT_FALSE(result.has_value());
    EXPECT_FALSE(result.error().empty());
}

// Writers that reserve room in the central directory: the seekable reader does not recognise the
// archive, the streaming reader reads it as bsdtar does.
TEST_F(ZipExtraction, ReadsArchivesWithPaddedExtraFieldsAsBsdtarDoes) {
    ZipEntry run_file = ZipEntry::file("Game/run", "#!/bin/sh\n", 0100755);
    ZipEntry data = ZipEntry::file("Game/data.pak", std::string(5000, 'd'));
    run_file.extra_padding = 4;
    data.extra_padding = 2;
    testing::write_zip(archive, {run_file, data}, testing::DirectorySize::WithReservedRoom);
    // bsdtar unpacks the same archive into a separate folder, which serves as the reference
    // output.
    ASSERT_EQ(run("mkdir -p '" + (temp / "bsdtar").string() + "' && bsdtar -xf '" + archive.string() + "' -C '" + (temp / "bsdtar").string() + "'"), "");

    auto result = extract_zip(archive, destination);

    ASSERT_TRUE(result.has_value()) << result.error();
    for (const char* name : {"Game/run", "Game/data.pak"})
        EXPECT_EQ(testing::read_file(destination / name), testing::read_file(temp / "bsdtar" / name)) << name;
}

TEST_F(ZipExtraction, FailsWhenAnEntryHoldsLessThanItDeclares) {
    for (auto directory_size : {testing::DirectorySize::Exact, testing::DirectorySize::WithReservedRoom}) {
        ZipEntry overstated = ZipEntry::file("big.bin", "hello");
        overstated.method = ZipMethod::Stored;
        // 1 << 32 is added to the real 5 bytes, so the ZIP64 field declares 4294967301, the number
        // in the expected message.
        overstated.size_overstatement = 1ull << 32;
        testing::write_zip(archive, {overstated}, directory_size);
        auto result = extract_zip(archive, destination);
        ASSERT_FALSE(result.has_value());
        EXPECT_EQ(result.error(), "ZIP uncompressed data is wrong size (read 5, expected 4294967301)");
    }
}

TEST_F(ZipExtraction, StopsAZipBombAtAMultipleOfTheDeclaredSize) {
    // 20 MiB of zero bytes compresses to very little, which gives the shape of an archive bomb.
    testing::write_zip(archive, {ZipEntry::file("bomb.bin", std::string(20u << 20, '\0'))});
    auto result = extract_zip(archive, destination, {.declared_size = 100000});
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error(), "The archive unpacks to far more than the build's declared size");
    // 64 × 100000 = 6400000 bytes is the most that may be written before extraction stops.
    EXPECT_LE(fs::file_size(destination / "bomb.bin"), 64u * 100000u);

    // With 1 MiB declared, the limit is 64 MiB, above the 20 MiB the entry unpacks to, so
    // extraction succeeds.
    EXPECT_TRUE(extract_zip(archive, destination, {.declared_size = 1u << 20}).has_value());
}

TEST_F(ZipExtraction, StopsBeforeTheFreeSpaceIsUsedUp) {
    testing::write_zip(archive, {ZipEntry::file("small.txt", "x")});
    // A margin larger than any disk leaves no room at all.
    ExtractOptions no_room;
    // No free space can exceed this margin, so even a one-byte file is refused.
    no_room.free_space_margin = UINT64_MAX;
    auto result = extract_zip(archive, destination, no_room);
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error(), "Not enough free disk space to unpack the game");
}

}  // namespace
}  // namespace talvo::download
