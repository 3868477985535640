#pragma once
// The update endpoint's answer: nothing newer, or the newest version with its download per platform.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/result.h"

namespace talvo::updater {

struct AvailableUpdate {
    std::string version;
    std::string current_version;
    std::optional<std::string> notes;
    std::optional<std::string> pub_date;
    std::string download_url;
    std::string signature;  // base64 of the minisign signature file
    std::optional<std::uint64_t> size;  // the archive's declared size in bytes
};

// `body` is the endpoint's 2xx answer: empty means no update, as does a version that is not newer
// than `current_version`. `platform` is the "<target>-<arch>" key of the platforms object.
[[nodiscard]] Result<std::optional<AvailableUpdate>> read_update_answer(std::string_view body,
                                                                        std::string_view current_version,
                                                                        std::string_view platform);

}  // namespace talvo::updater
