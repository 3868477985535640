/*
 * Opens a path relative to a directory descriptor and refuses any lookup that would leave that
 * directory. On Linux, when openat2 works, the kernel resolves the whole path. Otherwise, or after
 * repeated EAGAIN, the code walks each component with descriptors and follows relative links
 * itself. Failures come back as errno values, and the walk reports an attempted escape as EXDEV.
 */
#include "download/beneath_path.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <deque>
#include <string>
#include <vector>

#ifdef __linux__
#include <linux/openat2.h>
#include <sys/syscall.h>
#endif

namespace talvo::download {

namespace {

// The kernel's own limit on links followed in one lookup.
constexpr int max_links = 40;

#ifndef O_PATH
constexpr int O_PATH = O_RDONLY;  // systems without O_PATH open for reading instead
#endif

// Directory adds O_DIRECTORY, so opening a non-folder with it fails with ENOTDIR.
int open_flags(BeneathTarget target) { return O_PATH | O_CLOEXEC | (target == BeneathTarget::Directory ? O_DIRECTORY : 0); }

std::expected<UniqueFd, int> open_by_walking(int root, std::string_view relative, BeneathTarget target);

#ifdef __linux__
std::expected<UniqueFd, int> open_with_kernel(int root, std::string_view relative, BeneathTarget target) {
    // An empty relative path is opened as ".", the root itself.
    std::string path = relative.empty() ? "." : std::string(relative);
    open_how how{};
    how.flags = static_cast<std::uint64_t>(open_flags(target));
    // RESOLVE_BENEATH refuses any step above root, including absolute paths and absolute link
    // targets. RESOLVE_NO_MAGICLINKS refuses /proc-style descriptor links.
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    // EAGAIN: a rename somewhere on the system raced a ".." step. Try again a few times, then take
    // the walk, which needs no such guarantee.
    for (int attempt = 0; attempt < 16; ++attempt) {
        long fd = ::syscall(SYS_openat2, root, path.c_str(), &how, sizeof how);
        if (fd >= 0) return UniqueFd(static_cast<int>(fd));
        if (errno != EAGAIN) return std::unexpected(errno);
    }
    return open_by_walking(root, relative, target);
}
#endif

// Splits on '/', drops empty and "." parts, and puts the rest in front in their own order.
// Example: with pending ["c"] and text "a/./b/", pending becomes ["a","b","c"], so a link's target
// is resolved before the components that followed the link.
void push_components(std::deque<std::string>& pending, std::string_view text) {
    std::vector<std::string> parts;
    while (!text.empty()) {
        std::size_t slash = text.find('/');
        std::string_view part = text.substr(0, slash);
        text.remove_prefix(slash == std::string_view::npos ? text.size() : slash + 1);
        if (!part.empty() && part != ".") parts.emplace_back(part);
    }
    pending.insert(pending.begin(), parts.begin(), parts.end());
}

// readlinkat truncates silently, so a result that fills the buffer may be cut off. The buffer is
// doubled (256, 512, ...) and the read repeated until the length is smaller than the buffer.
std::expected<std::string, int> read_link(int directory, const std::string& name) {
    std::string target(256, '\0');
    for (;;) {
        ssize_t length = ::readlinkat(directory, name.c_str(), target.data(), target.size());
        if (length < 0) return std::unexpected(errno);
        if (static_cast<std::size_t>(length) < target.size()) {
            target.resize(static_cast<std::size_t>(length));
            return target;
        }
        target.resize(target.size() * 2);
    }
}

// Keeps the chain of folders from the root down to where the walk stands, so that ".." returns to
// the real parent of a folder reached through a link, as the kernel's lookup does.
std::expected<UniqueFd, int> open_by_walking(int root, std::string_view relative, BeneathTarget target) {
    std::vector<UniqueFd> folders;
    std::deque<std::string> pending;
    push_components(pending, relative);
    UniqueFd last;  // a non-folder reached at the end
    int links = 0;
    while (!pending.empty()) {
        std::string part = std::move(pending.front());
        pending.pop_front();
        // Any component after a non-folder fails, as it does in the kernel.
        if (last) return std::unexpected(ENOTDIR);
        int current = folders.empty() ? root : folders.back().get();
        if (part == "..") {
            // ".." at the root would leave it. Above the root it only pops the folder chain, which
            // gives the real parent even after a link.
            if (folders.empty()) return std::unexpected(EXDEV);
            folders.pop_back();
            continue;
        }
        struct stat info {};
        // AT_SYMLINK_NOFOLLOW examines the link itself, so the walk decides how it is followed.
        if (::fstatat(current, part.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return std::unexpected(errno);
        if (S_ISLNK(info.st_mode)) {
            if (++links > max_links) return std::unexpected(ELOOP);
            auto text = read_link(current, part);
            if (!text) return std::unexpected(text.error());
            // The target's components are resolved from the folder that holds the link, because
            // the folder chain is left unchanged.
            if (text->starts_with('/')) return std::unexpected(EXDEV);
            push_components(pending, *text);
            continue;
        }
        // O_NOFOLLOW keeps this open from following a link.
        UniqueFd next(::openat(current, part.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (!next) return std::unexpected(errno);
        if (S_ISDIR(info.st_mode)) {
            folders.push_back(std::move(next));
        } else {
            last = std::move(next);
        }
    }
    if (last) {
        if (target == BeneathTarget::Directory) return std::unexpected(ENOTDIR);
        return last;
    }
    // The walk ended on a folder, or on root when nothing was consumed. The folder is reopened
    // with the target's flags, so Directory gets O_DIRECTORY.
    UniqueFd folder(::openat(folders.empty() ? root : folders.back().get(), ".", open_flags(target)));
    if (!folder) return std::unexpected(errno);
    return folder;
}

}  // namespace

BeneathResolver available_beneath_resolver() {
#ifdef __linux__
    // The probe runs once per process and resolves "." beneath "/"; if it succeeds, later calls
    // use the kernel.
    static const BeneathResolver resolver = [] {
        // Missing before Linux 5.6, and refused by some container sandboxes.
        UniqueFd probe(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (probe && open_with_kernel(probe.get(), ".", BeneathTarget::Directory)) return BeneathResolver::Kernel;
        return BeneathResolver::ComponentWalk;
    }();
    return resolver;
#else
    return BeneathResolver::ComponentWalk;
#endif
}

// On systems other than Linux, a Kernel resolver also falls through to the walk.
std::expected<UniqueFd, int> open_beneath(int root, std::string_view relative, BeneathTarget target, BeneathResolver resolver) {
#ifdef __linux__
    if (resolver == BeneathResolver::Kernel) return open_with_kernel(root, relative, target);
#endif
    return open_by_walking(root, relative, target);
}

}  // namespace talvo::download
