#pragma once
// The file a download writes into: continued after a pause or failure, started over otherwise.
#include <filesystem>
#include <span>

#include "core/result.h"
#include "download/unique_fd.h"

namespace talvo::download {

enum class WriteMode { Append, Truncate };

class PartialFile {
public:
    // Creates the file when missing (mode 0666 before umask).
    static Result<PartialFile> open(const std::filesystem::path& path, WriteMode mode);

    // Writes every byte; the system's text on failure.
    Result<void> write(std::span<const char> bytes);
    void close() { file_.reset(); }

private:
    explicit PartialFile(UniqueFd file) : file_(std::move(file)) {}
    UniqueFd file_;
};

}  // namespace talvo::download
