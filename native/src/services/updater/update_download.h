#pragma once
// Downloads an update archive into a file of its own, reporting progress as it goes.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/result.h"

namespace talvo::updater {

struct DownloadReporter {
    std::function<void(std::optional<std::uint64_t> content_length)> started = [](auto) {};
    std::function<void(std::uint64_t chunk_length)> received = [](auto) {};
};

// A downloaded file in the temporary folder, removed with this object.
class DownloadedFile {
public:
    [[nodiscard]] static Result<std::unique_ptr<DownloadedFile>> create(const std::filesystem::path& folder);
    ~DownloadedFile();
    DownloadedFile(const DownloadedFile&) = delete;
    DownloadedFile& operator=(const DownloadedFile&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    explicit DownloadedFile(std::filesystem::path path) : path_(std::move(path)) {}
    std::filesystem::path path_;
};

// Without a size in the manifest an update may still not fill the disk.
inline constexpr std::uint64_t undeclared_update_ceiling = std::uint64_t{1} << 30;  // 1 GiB

// GET `url` (redirects followed) into `file`; a status outside 2xx fails, and so does a body longer
// than `size_limit` bytes (stated or received: the transfer stops there and the file is dropped by
// its owner). Progress is reported at most every 100 ms, with the bytes received since the last report.
[[nodiscard]] Result<void> download_to(const std::string& url, const DownloadedFile& file, std::uint64_t size_limit,
                                       const DownloadReporter& reporter);

}  // namespace talvo::updater
