#pragma once
// The local pyrel node's status interface. This version has no node: the record always says so.
#include <cstdint>
#include <optional>
#include <string>

#include "core/json.h"

namespace talvo {

struct PyrelNodeStatus {
    bool supported = false;
    bool loaded = false;
    bool started = false;
    std::int32_t state = -2;
    std::string status = "NOT READY";
    std::string node_id;
    std::string host_id;
    bool host_id_active = false;
    std::uint16_t rpc_port = 0;
    std::optional<std::string> last_error;

    Json to_json() const;
};

}  // namespace talvo
