#include "download/payload_install.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "download/payload.h"
#include "download/text.h"

namespace talvo::download {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view download_dir_name = ".download";
constexpr std::string_view staging_dir_name = ".unpack";
// The previous installation while the new one is moved in: ".replacing" while it is being moved
// out, renamed to ".replaced" once all of it is, so a start after a crash knows which way to go.
constexpr std::string_view moving_out_dir_name = ".replacing";
constexpr std::string_view moved_out_dir_name = ".replaced";

Result<void> move(const fs::path& from, const fs::path& to) {
    if (std::rename(from.c_str(), to.c_str()) != 0) return fail(std::strerror(errno));
    return {};
}

Result<WrittenFiles> place_payload(const fs::path& partial_file, const fs::path& staging, std::string_view url,
                                   std::optional<std::uint64_t> declared_size, std::optional<std::string> payload_sha256) {
    if (payload_kind(url) == PayloadKind::ZipArchive) return extract_zip_listing(partial_file, staging, {.declared_size = declared_size});
    std::string name = single_file_name(url);
    if (name == download_dir_name) return fail("Invalid file path");
    std::error_code error;
    std::uint64_t size = fs::file_size(partial_file, error);
    TRY_VOID(move(partial_file, staging / name));
    if (!payload_sha256 || error) return WrittenFiles{};
    return WrittenFiles{{{path_text(name), size, std::move(*payload_sha256)}}};
}

// The install directory's entries except the download directory; none when it cannot be listed.
std::vector<fs::path> installed_entries(const fs::path& install_dir) {
    std::error_code error;
    std::vector<fs::path> entries;
    for (fs::directory_iterator it(install_dir, error), end; !error && it != end; it.increment(error))
        if (it->path().filename() != download_dir_name) entries.push_back(it->path().filename());
    if (error) entries.clear();
    return entries;
}

std::vector<fs::path> names_in(const fs::path& folder) {
    std::error_code error;
    std::vector<fs::path> names;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) names.push_back(it->path().filename());
    return names;
}

// Renames only, so that a crash at any point leaves a state finish_interrupted_install resolves:
// the previous entries go to ".replacing", which becomes ".replaced" once complete; then the staged
// entries come in, the staging folder goes, and last the previous entries are deleted.
Result<void> swap_in(const fs::path& staging, const fs::path& install_dir) {
    std::error_code error;
    // A staged entry by that name would collide with the download directory itself.
    if (fs::exists(fs::symlink_status(staging / download_dir_name, error))) return fail("Invalid file path");
    std::vector<fs::path> staged = names_in(staging);
    const fs::path download_dir = install_dir / download_dir_name;
    const fs::path moving_out = download_dir / moving_out_dir_name, moved_out = download_dir / moved_out_dir_name;
    fs::remove_all(moved_out, error);
    fs::create_directories(moving_out, error);
    if (error) return fail(error.message());
    for (const fs::path& name : installed_entries(install_dir)) TRY_VOID(move(install_dir / name, moving_out / name));
    TRY_VOID(move(moving_out, moved_out));
    for (const fs::path& name : staged) TRY_VOID(move(staging / name, install_dir / name));
    fs::remove(staging, error);
    fs::remove_all(moved_out, error);
    return {};
}

}  // namespace

void finish_interrupted_install(const fs::path& install_dir) {
    std::error_code error;
    const fs::path download_dir = install_dir / download_dir_name;
    const fs::path staging = download_dir / staging_dir_name;
    const fs::path moving_out = download_dir / moving_out_dir_name, moved_out = download_dir / moved_out_dir_name;
    if (fs::exists(moving_out, error)) {
        // Stopped while the previous installation moved out: it goes back, the staging folder stays for the next attempt.
        for (const fs::path& name : names_in(moving_out)) (void)move(moving_out / name, install_dir / name);
        fs::remove_all(moving_out, error);
    }
    if (fs::exists(moved_out, error)) {
        // Stopped once the previous installation was out: the new one, complete and verified, goes on in.
        for (const fs::path& name : names_in(staging)) (void)move(staging / name, install_dir / name);
        fs::remove(staging, error);
        fs::remove_all(moved_out, error);
    }
}

Result<WrittenFiles> install_payload(const fs::path& partial_file, const fs::path& install_dir, std::string_view url,
                                     std::optional<std::uint64_t> declared_size, std::optional<std::string> payload_sha256) {
    fs::path staging = install_dir / download_dir_name / staging_dir_name;
    finish_interrupted_install(install_dir);
    std::error_code error;
    fs::remove_all(staging, error);  // left over from an attempt that was interrupted
    fs::create_directories(staging, error);
    if (error) return fail(error.message());
    auto placed = place_payload(partial_file, staging, url, declared_size, std::move(payload_sha256));
    if (placed) {
        if (auto swapped = swap_in(staging, install_dir); !swapped) placed = std::unexpected(swapped.error());
    }
    if (!placed) fs::remove_all(staging, error);
    return placed;
}

}  // namespace talvo::download
