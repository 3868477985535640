#pragma once
// The folder an archive is unpacked into. Every entry is placed through a descriptor of the folder
// and resolved below it by the kernel (see beneath_path.h), so no link, whether in the archive or
// already there, can carry a write outside. Names are replaced, never written through: a file entry
// whose name is taken by a link or a file makes a new file. Links are checked once every entry is
// in place, against the folder as it then is, since a later entry can change where a link leads.
#include <filesystem>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

#include "core/result.h"
#include "download/beneath_path.h"
#include "download/unique_fd.h"

namespace talvo::download {

// The folder the previous file entry went into, kept open for the next entry in the same folder.
// Only for archives without links, where a folder's name cannot come to lead elsewhere meanwhile.
struct FolderCache {
    std::filesystem::path relative;
    UniqueFd fd;
};

class ExtractionRoot {
public:
    // Creates the folder when missing.
    static Result<ExtractionRoot> open(const std::filesystem::path& destination, BeneathResolver resolver);

    // `relative` is an entry's normalised name: no ".", "..", or empty components.
    // The folder, with its missing parents; each folder made here gets owner read, write and search.
    Result<void> create_directory(const std::filesystem::path& relative);
    // A new, empty file with the permission bits `mode` (the umask applies), open for writing in
    // place of whatever had the name; its folder is taken from `cache` when it is the same.
    Result<UniqueFd> create_file(const std::filesystem::path& relative, mode_t mode, FolderCache* cache = nullptr);
    // A link with that text in place of whatever had the name (absolute texts are refused).
    Result<void> create_symlink(const std::filesystem::path& relative, std::string_view target);
    // Every link entry's text, and every link in the folder, must lead to a place inside it.
    Result<void> check_links() const;

    // The free bytes of the file system holding the folder.
    Result<std::uint64_t> available_bytes() const;

private:
    struct LinkEntry {
        std::filesystem::path parent;
        std::string target;
    };

    ExtractionRoot(std::filesystem::path path, UniqueFd fd, BeneathResolver resolver)
        : path_(std::move(path)), fd_(std::move(fd)), resolver_(resolver) {}
    Result<UniqueFd> directory(const std::filesystem::path& relative);
    Result<UniqueFd> replaceable_name(const std::filesystem::path& relative);
    Result<int> cached_directory(const std::filesystem::path& relative, FolderCache& cache);
    Result<void> check_lands_inside(const std::filesystem::path& parent, const std::filesystem::path& target) const;

    std::filesystem::path path_;
    UniqueFd fd_;
    BeneathResolver resolver_;
    std::vector<LinkEntry> links_;
};

}  // namespace talvo::download
