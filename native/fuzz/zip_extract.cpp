// Archives as a download may deliver them, unpacked into a scratch folder that sits two levels
// below the folder the fuzzer watches: whatever the archive holds, nothing may appear in the
// watched folder except below the destination.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "download/zip_extractor.h"

namespace fs = std::filesystem;

namespace {

// The root scratch folder. It stays empty until the first input, and set_up creates it once per
// process.
fs::path watched;

// Gives the owner full access to the root and to every real directory below it, so modes an
// archive sets cannot block walking or removal. Symlinked directories are skipped rather than
// changed, and the walk stops at the first error.
void make_writable(const fs::path& root) {
    std::error_code ignored;
    ::chmod(root.c_str(), 0700);
    for (auto it = fs::recursive_directory_iterator(root, ignored); !ignored && it != fs::recursive_directory_iterator(); it.increment(ignored))
        if (it->is_directory(ignored) && !it->is_symlink(ignored)) ::chmod(it->path().c_str(), 0700);
}

// Runs at exit: permissions are restored first, otherwise remove_all could fail on folders an
// archive made unreadable.
void remove_watched() {
    make_writable(watched);
    std::error_code ignored;
    fs::remove_all(watched, ignored);
}

// Builds watched/outer/inner. The destination sits at inner/game, so an entry that climbs one or
// two levels with ".." still lands inside the watched tree, where the walk below sees it.
void set_up() {
    std::string pattern = (fs::temp_directory_path() / "talvo-fuzz-zip-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    watched = pattern;
    fs::create_directories(watched / "outer" / "inner");
    std::atexit(remove_watched);
}

void report_escape(const fs::path& found) {
    std::fprintf(stderr, "an archive entry landed outside the destination: %s\n", found.c_str());
    // The trap makes the fuzzer keep the input as a crash, with the escaped path printed just
    // before it.
    __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (watched.empty()) set_up();
    const fs::path archive = watched / "outer" / "archive.zip";
    const fs::path destination = watched / "outer" / "inner" / "game";
    {
        // The archive is rewritten and truncated for each input. The inner scope closes the stream
        // so the bytes are on disk before extraction reads them.
        std::ofstream out(archive, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // The destination was removed at the end of the previous input, so each run starts from an
    // empty folder.
    fs::create_directory(destination);
    talvo::download::ExtractOptions options;
    options.declared_size = 1 << 20;  // keeps bombs in the corpus small
    options.free_space_margin = 0;
    (void)talvo::download::extract_zip(archive, destination, options);

    std::error_code error;
    // Walks the whole watched tree after extraction. The first error ends the walk rather than
    // raising.
    for (auto it = fs::recursive_directory_iterator(watched, error); !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        const fs::path& found = it->path();
        // The archive and the two parent folders exist by design and are the only things allowed
        // outside the destination.
        if (found == archive || found == watched / "outer" || found == watched / "outer" / "inner") continue;
        // The check is lexical and does not resolve links. For example,
        // watched/outer/inner/game/a/b gives "a/b" and passes, while watched/outer/x gives
        // "../../x" and is reported. An empty result, meaning no relative form exists, is reported
        // too.
        auto relative = found.lexically_relative(destination);
        if (relative.empty() || *relative.begin() == "..") report_escape(found);
    }
    // Permissions are restored before removal so the next input again starts with no destination
    // folder.
    make_writable(destination);
    fs::remove_all(destination, error);
    return 0;
}
