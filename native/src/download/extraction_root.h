#pragma once
// The folder an archive is unpacked into: where each entry's path really lands, and the folders on
// the way. While the folder was empty at the start and no link has been made in it, no path can
// pass through a link, so the entries' normalised names are placed without asking the file system;
// once a link exists, every path is resolved through the links and must stay inside.
#include <filesystem>
#include <string_view>
#include <unordered_set>

#include "core/result.h"

namespace talvo::download {

class ExtractionRoot {
public:
    // Creates the folder when missing and works from its canonical path.
    static Result<ExtractionRoot> open(const std::filesystem::path& destination);

    // Where `relative` (normalised, no "." or "..") lands; "Invalid file path" when outside.
    Result<std::filesystem::path> resolve(const std::filesystem::path& relative) const;
    // Refuses a link text that is absolute or leads outside from the folder `link_parent`.
    Result<void> check_link_target(const std::filesystem::path& link_parent, std::string_view target) const;
    void note_link_created() { links_possible_ = true; }

    // Creates the missing folders down to `directory` (a resolved path inside), each with owner
    // read, write and search access.
    Result<void> create_directories(const std::filesystem::path& directory);

private:
    ExtractionRoot(std::filesystem::path root, bool links_possible) : root_(std::move(root)), links_possible_(links_possible) {}
    Result<std::filesystem::path> resolve_existing(const std::filesystem::path& path) const;

    std::filesystem::path root_;
    bool links_possible_;
    std::unordered_set<std::string> known_directories_;
};

// Adds owner read, write and search access to a folder that lacks it.
Result<void> add_owner_access(const std::filesystem::path& directory);

}  // namespace talvo::download
