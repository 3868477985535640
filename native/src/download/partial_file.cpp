/*
 * Opens the partial download file with POSIX calls, appending to keep earlier bytes or truncating
 * to start over. It then writes byte spans until every byte is out.
 */
#include "download/partial_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace talvo::download {

Result<PartialFile> PartialFile::open(const std::filesystem::path& path, WriteMode mode) {
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (mode == WriteMode::Append ? O_APPEND : O_TRUNC);
    UniqueFd file(::open(path.c_str(), flags, 0666));
    if (!file) return fail(std::strerror(errno));
    return PartialFile(std::move(file));
}

Result<void> PartialFile::write(std::span<const char> bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(file_.get(), bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return fail(std::strerror(errno));
        }
        // A short write moves the span forward and loops: 10 of 16 bytes written leaves 6 to go.
        // EINTR simply retries.
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return {};
}

}  // namespace talvo::download
