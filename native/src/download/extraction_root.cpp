#include "download/extraction_root.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace talvo::download {

namespace fs = std::filesystem;

namespace {

constexpr const char* invalid_path = "Invalid file path";

bool is_within(const fs::path& root, const fs::path& path) {
    return std::mismatch(root.begin(), root.end(), path.begin(), path.end()).first == root.end();
}

}  // namespace

Result<void> add_owner_access(const fs::path& directory) {
    struct stat info {};
    if (::stat(directory.c_str(), &info) != 0) return fail(std::strerror(errno));
    if ((info.st_mode & S_IRWXU) != S_IRWXU && ::chmod(directory.c_str(), (info.st_mode & 07777) | S_IRWXU) != 0)
        return fail(std::strerror(errno));
    return {};
}

Result<ExtractionRoot> ExtractionRoot::open(const fs::path& destination) {
    std::error_code error;
    fs::create_directories(destination, error);
    if (error) return fail(error.message());
    fs::path root = fs::canonical(destination, error);
    if (error) return fail(error.message());
    bool empty = fs::is_empty(root, error);
    if (error) return fail(error.message());
    return ExtractionRoot(std::move(root), !empty);
}

Result<fs::path> ExtractionRoot::resolve_existing(const fs::path& path) const {
    std::error_code error;
    fs::path resolved = fs::weakly_canonical(path, error);
    if (error) return fail(error.message());
    if (!is_within(root_, resolved)) return fail(invalid_path);
    return resolved;
}

Result<fs::path> ExtractionRoot::resolve(const fs::path& relative) const {
    if (relative.empty()) return root_;
    if (!links_possible_) return root_ / relative;
    return resolve_existing(root_ / relative);
}

Result<void> ExtractionRoot::check_link_target(const fs::path& link_parent, std::string_view target) const {
    // Absolute targets are refused too: the folder is unpacked in one place and may then be moved.
    if (target.empty() || target.front() == '/') return fail(invalid_path);
    TRY_VOID(resolve_existing(link_parent / target));
    return {};
}

Result<void> ExtractionRoot::create_directories(const fs::path& directory) {
    if (directory == root_ || known_directories_.contains(directory.native())) return {};
    fs::path current = root_;
    for (const fs::path& part : directory.lexically_relative(root_)) {
        current /= part;
        if (known_directories_.contains(current.native())) continue;
        if (::mkdir(current.c_str(), 0777) == 0) {
            TRY_VOID(add_owner_access(current));
        } else if (errno != EEXIST) {
            return fail(std::strerror(errno));
        }
        known_directories_.insert(current.native());
    }
    return {};
}

}  // namespace talvo::download
