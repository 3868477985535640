#include "download/payload_install.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "download/payload.h"
#include "download/zip_extractor.h"

namespace talvo::download {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view download_dir_name = ".download";
constexpr std::string_view staging_dir_name = ".unpack";

Result<void> move(const fs::path& from, const fs::path& to) {
    if (std::rename(from.c_str(), to.c_str()) != 0) return fail(std::strerror(errno));
    return {};
}

Result<void> place_payload(const fs::path& partial_file, const fs::path& staging, std::string_view url,
                           std::optional<std::uint64_t> declared_size) {
    if (payload_kind(url) == PayloadKind::ZipArchive) return extract_zip(partial_file, staging, {.declared_size = declared_size});
    std::string name = single_file_name(url);
    if (name == download_dir_name) return fail("Invalid file path");
    return move(partial_file, staging / name);
}

// Every entry of the install directory except the download directory; removal errors are ignored,
// and nothing is removed when the folder cannot be listed.
void clear_previous_installation(const fs::path& install_dir) {
    std::error_code error;
    std::vector<fs::path> entries;
    for (fs::directory_iterator it(install_dir, error), end; !error && it != end; it.increment(error))
        if (it->path().filename() != download_dir_name) entries.push_back(it->path());
    if (error) return;
    for (const fs::path& entry : entries) fs::remove_all(entry, error);
}

Result<void> swap_in(const fs::path& staging, const fs::path& install_dir) {
    std::error_code error;
    // A staged entry by that name would collide with the download directory itself.
    if (fs::exists(fs::symlink_status(staging / download_dir_name, error))) return fail("Invalid file path");
    std::vector<fs::path> staged;
    for (fs::directory_iterator it(staging, error), end; !error && it != end; it.increment(error))
        staged.push_back(it->path().filename());
    if (error) return fail(error.message());
    clear_previous_installation(install_dir);
    for (const fs::path& name : staged) TRY_VOID(move(staging / name, install_dir / name));
    fs::remove(staging, error);
    return {};
}

}  // namespace

Result<void> install_payload(const fs::path& partial_file, const fs::path& install_dir, std::string_view url,
                             std::optional<std::uint64_t> declared_size) {
    fs::path staging = install_dir / download_dir_name / staging_dir_name;
    std::error_code error;
    fs::remove_all(staging, error);  // left over from an attempt that was interrupted
    fs::create_directories(staging, error);
    if (error) return fail(error.message());
    auto placed = place_payload(partial_file, staging, url, declared_size);
    if (placed) placed = swap_in(staging, install_dir);
    if (!placed) fs::remove_all(staging, error);
    return placed;
}

}  // namespace talvo::download
