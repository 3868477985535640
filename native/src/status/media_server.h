#pragma once
// The local media server's status interface. This version has no server: the record always says so.
#include <cstdint>
#include <optional>
#include <string>

#include "core/json.h"

namespace talvo {

struct MediaServerStatus {
    bool supported = false;
    bool loaded = false;
    bool started = false;
    std::string node_id;
    std::optional<std::string> boot_addr;
    std::uint16_t rpc_port = 0;
    std::optional<std::string> root_dir;
    std::optional<std::string> last_error;

    Json to_json() const;
};

}  // namespace talvo
