#include "download/extraction_root.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace talvo::download {

namespace fs = std::filesystem;

namespace {

constexpr const char* invalid_path = "Invalid file path";

std::unexpected<std::string> path_error(int error) {
    if (error == EXDEV || error == ELOOP) return fail(invalid_path);
    return fail(std::strerror(error));
}

Result<void> add_owner_access(int parent, const char* name) {
    struct stat info {};
    if (::fstatat(parent, name, &info, AT_SYMLINK_NOFOLLOW) != 0) return path_error(errno);
    if ((info.st_mode & S_IRWXU) != S_IRWXU && ::fchmodat(parent, name, (info.st_mode & 07777) | S_IRWXU, 0) != 0)
        return path_error(errno);
    return {};
}

bool climbs(const fs::path& target) {
    return std::any_of(target.begin(), target.end(), [](const fs::path& part) { return part == ".."; });
}

// Clears `name` in `parent` unless it is a folder.
Result<void> clear_name(int parent, const char* name) {
    struct stat info {};
    if (::fstatat(parent, name, &info, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISDIR(info.st_mode)) return path_error(EISDIR);
        if (::unlinkat(parent, name, 0) != 0) return path_error(errno);
    } else if (errno != ENOENT) {
        return path_error(errno);
    }
    return {};
}

}  // namespace

Result<ExtractionRoot> ExtractionRoot::open(const fs::path& destination, BeneathResolver resolver) {
    std::error_code error;
    fs::create_directories(destination, error);
    if (error) return fail(error.message());
    UniqueFd fd(::open(destination.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!fd) return path_error(errno);
    return ExtractionRoot(destination, std::move(fd), resolver);
}

Result<UniqueFd> ExtractionRoot::directory(const fs::path& relative) {
    auto found = open_beneath(fd_.get(), relative.native(), BeneathTarget::Directory, resolver_);
    if (found || found.error() != ENOENT) return found ? Result<UniqueFd>(std::move(*found)) : path_error(found.error());
    // Something on the way is missing: go down one folder at a time, making what is missing in
    // the folder its parent really resolved to.
    fs::path prefix;
    UniqueFd current = TRY(directory({}));
    for (const fs::path& part : relative) {
        prefix /= part;
        auto next = open_beneath(fd_.get(), prefix.native(), BeneathTarget::Directory, resolver_);
        if (!next && next.error() == ENOENT) {
            if (::mkdirat(current.get(), part.c_str(), 0777) != 0) {
                // Another thread unpacking the same archive may have made it a moment ago; a name
                // that still does not lead to a folder (a dangling link) stays an error.
                if (errno != EEXIST) return path_error(errno);
                next = open_beneath(fd_.get(), prefix.native(), BeneathTarget::Directory, resolver_);
                if (!next) return path_error(EEXIST);
            }
            TRY_VOID(add_owner_access(current.get(), part.c_str()));
            if (!next) next = open_beneath(fd_.get(), prefix.native(), BeneathTarget::Directory, resolver_);
        }
        if (!next) return path_error(next.error());
        current = std::move(*next);
    }
    return current;
}

Result<void> ExtractionRoot::create_directory(const fs::path& relative) {
    UniqueFd parent = TRY(directory(relative.parent_path()));
    UniqueFd made = TRY(directory(relative));
    (void)made;
    // The entry's own name, even when it is a link to a folder inside, keeps the link.
    struct stat info {};
    if (::fstatat(parent.get(), relative.filename().c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return path_error(errno);
    if (S_ISLNK(info.st_mode)) return {};
    return add_owner_access(parent.get(), relative.filename().c_str());
}

// The folder holding the entry's name, with the name cleared unless it is a folder.
Result<UniqueFd> ExtractionRoot::replaceable_name(const fs::path& relative) {
    UniqueFd parent = TRY(directory(relative.parent_path()));
    TRY_VOID(clear_name(parent.get(), relative.filename().c_str()));
    return parent;
}

Result<int> ExtractionRoot::cached_directory(const fs::path& relative, FolderCache& cache) {
    if (!cache.fd || cache.relative != relative) {
        cache.fd = TRY(directory(relative));
        cache.relative = relative;
    }
    return cache.fd.get();
}

Result<UniqueFd> ExtractionRoot::create_file(const fs::path& relative, mode_t mode, FolderCache* cache) {
    UniqueFd uncached;
    int parent = -1;
    if (cache) {
        parent = TRY(cached_directory(relative.parent_path(), *cache));
    } else {
        uncached = TRY(directory(relative.parent_path()));
        parent = uncached.get();
    }
    const fs::path name = relative.filename();
    TRY_VOID(clear_name(parent, name.c_str()));
    UniqueFd file(::openat(parent, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
    if (!file) return path_error(errno);
    return file;
}

Result<void> ExtractionRoot::create_symlink(const fs::path& relative, std::string_view target) {
    // The folder is unpacked in one place and then moved: an absolute text could never be right.
    if (target.empty() || target.front() == '/') return fail(invalid_path);
    UniqueFd parent = TRY(replaceable_name(relative));
    std::string text(target);
    if (::symlinkat(text.c_str(), parent.get(), relative.filename().c_str()) != 0) return path_error(errno);
    links_.push_back({relative.parent_path(), std::move(text)});
    return {};
}

// A link may lead to something not there (yet): that is fine as long as its text cannot climb,
// since the part after the missing name can then only go further down.
Result<void> ExtractionRoot::check_lands_inside(const fs::path& parent, const fs::path& target) const {
    auto found = open_beneath(fd_.get(), (parent / target).native(), BeneathTarget::Anything, resolver_);
    if (found) return {};
    if ((found.error() == ENOENT || found.error() == ENOTDIR) && !climbs(target)) return {};
    return fail(invalid_path);
}

Result<void> ExtractionRoot::check_links() const {
    // The links as the archive named them, through whatever their names lead to now…
    for (const LinkEntry& link : links_) TRY_VOID(check_lands_inside(link.parent, link.target));
    // …and as they really lie in the folder (a name may have led elsewhere when the link was made).
    std::error_code error;
    for (fs::recursive_directory_iterator it(path_, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_symlink(error)) continue;
        fs::path target = fs::read_symlink(it->path(), error);
        if (error) break;
        TRY_VOID(check_lands_inside(it->path().parent_path().lexically_relative(path_), target));
    }
    if (error) return fail(error.message());
    return {};
}

Result<std::uint64_t> ExtractionRoot::available_bytes() const {
    struct statvfs info {};
    if (::fstatvfs(fd_.get(), &info) != 0) return path_error(errno);
    return static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize;
}

}  // namespace talvo::download
