// Unpacking on several threads must end exactly as unpacking one entry after another: the same
// tree, the same modes, and the same error, that of the earliest failing entry.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <tuple>
#include <vector>

#include "support/temp_dir.h"
#include "download/support/zip_builder.h"
#include "download/games/install_manifest.h"
#include "download/zip_extractor.h"

namespace talvo::download {
namespace {

namespace fs = std::filesystem;
using testing::ZipEntry;
using testing::ZipMethod;

// Every name below the folder with its type, permission bits and (for files) content.
std::map<std::string, std::string> tree_of(const fs::path& folder) {
    // Keys are paths relative to the folder and the map keeps them sorted, so two trees compare
    // equal whatever order the threads created their files in and wherever each destination lies.
    std::map<std::string, std::string> tree;
    for (const auto& item : fs::recursive_directory_iterator(folder)) {
        // lstat describes a symbolic link itself rather than what it points to, so a link entry is
        // compared as a link and never read through.
        struct stat info {};
        ::lstat(item.path().c_str(), &info);
        // st_mode carries both the type bits and the permission bits, so this one number tells a
        // file from a folder or a link and also records its mode.
        std::string description = std::to_string(info.st_mode);
        // Only regular files add their content; folders and links are compared by mode alone.
        if (S_ISREG(info.st_mode)) description += ":" + testing::read_file(item.path());
        tree[item.path().lexically_relative(folder).string()] = description;
    }
    return tree;
}

ExtractOptions on_threads(std::size_t threads) {
    ExtractOptions options;
    options.threads = threads;
    return options;
}

// A game-like build: folders many levels deep, most methods, executables and read-only files,
// a folder entry after the files inside it.
std::vector<ZipEntry> many_entries() {
    // The archive opens with a folder entry for the top folder.
    std::vector<ZipEntry> entries{ZipEntry::directory("Game/")};
    const ZipMethod methods[] = {ZipMethod::Deflate, ZipMethod::Stored, ZipMethod::Bzip2, ZipMethod::Zstandard, ZipMethod::Xz};
    for (int i = 0; i < 120; ++i) {
        // The length is i * 97 % 5000, so i = 0 gives an empty file and i = 3 gives 291 bytes, all
        // the letter 'd'.
        std::string content(static_cast<std::size_t>(i * 97 % 5000), static_cast<char>('a' + i % 26));
        // The files spread over the 7 × 3 folders Game/data/<i % 7>/<i % 3>. The mode is 0100755
        // when i is a multiple of 5 (0, 5, 10, …). Otherwise it is 0100444 when i is a multiple of
        // 11 (11, 22, 33, …), so 55 stays executable. Every other file gets 0100644.
        ZipEntry entry = ZipEntry::file("Game/data/" + std::to_string(i % 7) + "/" + std::to_string(i % 3) + "/asset-" +
                                            std::to_string(i) + ".pak",
                                        content, i % 5 == 0 ? 0100755 : i % 11 == 0 ? 0100444 : 0100644);
        // The five methods take turns, so each one covers every fifth file.
        entry.method = methods[i % 5];
        entries.push_back(entry);
    }
    // This entry names a folder whose files were already written above it.
    entries.push_back(ZipEntry::directory("Game/data/3/"));
    entries.push_back(ZipEntry::file("Game/run", "#!/bin/sh\n", 0100755));
    return entries;
}

struct OutcomeCase {
    const char* name;
    std::vector<ZipEntry> (*entries)();
};

class SameOutcomeOnAnyNumberOfThreads : public ::testing::TestWithParam<OutcomeCase> {
protected:
    // Each thread count unpacks into its own install-N folder. The pair puts the outcome
    // ("unpacked" or the error text) together with whatever tree was left, so a single comparison
    // checks both, and a partial tree after a failure must match too.
    std::pair<std::string, std::map<std::string, std::string>> unpack(std::size_t threads) {
        fs::path destination = temp / ("install-" + std::to_string(threads));
        auto result = extract_zip(archive, destination, on_threads(threads));
        return {result ? "unpacked" : result.error(), tree_of(destination)};
    }

    // temp is declared before archive, so it is constructed first; archive's initializer depends
    // on it.
    testing::TempDir temp;
    fs::path archive = temp / "build.zip";
};

TEST_P(SameOutcomeOnAnyNumberOfThreads, AsOneEntryAfterAnother) {
    testing::write_zip(archive, GetParam().entries());
    // The one-thread run is the reference that the two- and four-thread runs must equal.
    auto in_order = unpack(1);
    EXPECT_EQ(unpack(4), in_order);
    EXPECT_EQ(unpack(2), in_order);
}

using ListedFile = std::tuple<std::string, std::uint64_t, std::string>;

// Turning each entry into a tuple lets whole lists compare with ==, and order counts.
std::vector<ListedFile> listed(const std::vector<ManifestFile>& files) {
    std::vector<ListedFile> out;
    for (const ManifestFile& file : files) out.emplace_back(file.path, file.size, file.sha256);
    return out;
}

// The files an extraction lists as it writes them stand for reading the folder back afterwards,
// so they must be exactly what that reading finds, whenever a list is given.
TEST_P(SameOutcomeOnAnyNumberOfThreads, ListsTheFilesAsReadingThemBackFinds) {
    testing::write_zip(archive, GetParam().entries());
    for (std::size_t threads : {1u, 2u, 4u}) {
        fs::path destination = temp / ("listed-" + std::to_string(threads));
        auto written = extract_zip_listing(archive, destination, on_threads(threads));
        // written can fail outright or succeed with no list; only a list that was given is
        // checked.
        if (!written || !*written) continue;  // a failed or unlisted extraction leaves reading back to the record
        auto read_back = take_manifest(destination);
        ASSERT_TRUE(read_back.has_value()) << read_back.error();
        // Streaming the thread count names the run that differed.
        EXPECT_EQ(listed(**written), listed(*read_back)) << threads;
    }
}

TEST(ZipThreads, ListOnlyWhatNoLaterEntryCanChange) {
    testing::TempDir temp;
    // The extraction itself must succeed each time; the lambda reports only whether it also
    // produced a list.
    auto listing = [&](std::vector<ZipEntry> entries, const char* name) {
        testing::write_zip(temp / (std::string(name) + ".zip"), entries);
        auto written = extract_zip_listing(temp / (std::string(name) + ".zip"), temp / name, on_threads(2));
        EXPECT_TRUE(written.has_value()) << name;
        return written ? written->has_value() : false;
    };
    EXPECT_TRUE(listing(many_entries(), "plain"));
    auto linked = many_entries();
    // A link appended after all the files.
    linked.push_back(ZipEntry::symlink("Game/current", "data/1"));
    EXPECT_FALSE(listing(linked, "linked"));
    auto twice = many_entries();
    // Game/run a second time, after the first one was already written.
    twice.push_back(ZipEntry::file("Game/run", "again"));
    EXPECT_FALSE(listing(twice, "twice"));
    // Into a folder that already holds something, a name may already lead elsewhere.
    fs::create_directories(temp / "occupied");
    testing::write_file(temp / "occupied/old.txt", "old");
    // many_entries alone produced a list above; here the only change is the file already in the
    // destination.
    EXPECT_FALSE(listing(many_entries(), "occupied"));
}

// Each case's name field becomes its test name, so it must be a valid test identifier.
INSTANTIATE_TEST_SUITE_P(
    Archives, SameOutcomeOnAnyNumberOfThreads,
    ::testing::Values(
        OutcomeCase{"many_entries", many_entries},
        OutcomeCase{"same_name_twice_keeps_the_later",
                    [] {
                        auto entries = many_entries();
                        entries.push_back(ZipEntry::file("Game/data/0/0/asset-0.pak", "later"));
                        return entries;
                    }},
        OutcomeCase{"file_then_a_name_below_it",
                    [] {
                        auto entries = many_entries();
                        // Game/data/9 is written early as a file, then a later entry needs it to
                        // be a folder.
                        entries.insert(entries.begin() + 3, ZipEntry::file("Game/data/9", "a file"));
                        entries.push_back(ZipEntry::file("Game/data/9/below", "x"));
                        return entries;
                    }},
        OutcomeCase{"a_name_below_then_the_file",
                    [] {
                        auto entries = many_entries();
                        // The same clash in the opposite order: the folder comes first, then the
                        // file of the same name.
                        entries.insert(entries.begin() + 3, ZipEntry::file("Game/data/9/below", "x"));
                        entries.push_back(ZipEntry::file("Game/data/9", "a file"));
                        return entries;
                    }},
        OutcomeCase{"names_that_differ_in_case",
                    [] {
                        auto entries = many_entries();
                        // This name equals Game/run except for letter case.
                        entries.push_back(ZipEntry::file("Game/RUN", "upper"));
                        return entries;
                    }},
        OutcomeCase{"link_among_files",
                    [] {
                        auto entries = many_entries();
                        // The link comes early, and the last entry's path passes through it.
                        entries.insert(entries.begin() + 5, ZipEntry::symlink("Game/current", "data/1"));
                        entries.push_back(ZipEntry::file("Game/current/through-link.pak", "x"));
                        return entries;
                    }}),
    [](const auto& info) { return info.param.name; });

// Two damaged entries far apart: whichever thread meets its damage first, the earlier entry's
// error is the one reported.
TEST(ZipThreads, ReportTheEarliestFailingEntry) {
    testing::TempDir temp;
    auto entries = many_entries();
    // entries[0] is the Game/ folder, so entries[20] is the file with i = 19 (1843 bytes) and
    // entries[90] is the one with i = 89.
    for (std::size_t at : {20u, 90u}) {
        entries[at].method = ZipMethod::Stored;
        // Each damaged entry is stored uncompressed and its size is overstated by 2^32.
        entries[at].size_overstatement = 1ull << 32;
    }
    testing::write_zip(temp / "build.zip", entries);
    // For entries[20] this is "read 1843, expected 4294969139". Only the earlier entry's text is
    // accepted, at every thread count.
    std::string expected = "ZIP uncompressed data is wrong size (read " + std::to_string(entries[20].content.size()) +
                           ", expected " + std::to_string(entries[20].content.size() + (1ull << 32)) + ")";
    for (std::size_t threads : {1u, 2u, 4u, 8u}) {
        auto result = extract_zip(temp / "build.zip", temp / ("install-" + std::to_string(threads)), on_threads(threads));
        ASSERT_FALSE(result.has_value()) << threads;
        EXPECT_EQ(result.error(), expected) << threads;
    }
}

}  // namespace
}  // namespace talvo::download
