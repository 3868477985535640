/*
 * Turns the two status records into JSON objects with one camelCase key per field, in the order
 * the fields are declared.
 */
#include "status/media_server.h"
#include "status/pyrel_node.h"

namespace talvo {

namespace {
// An absent value becomes JSON null rather than a dropped key, so every record always carries all
// of its keys.
Json optional_text(const std::optional<std::string>& text) { return text ? Json(*text) : Json(nullptr); }
}  // namespace

Json PyrelNodeStatus::to_json() const {
    Json record = Json::object();
    record["supported"] = supported;
    record["loaded"] = loaded;
    record["started"] = started;
    record["state"] = state;
    record["status"] = status;
    record["nodeId"] = node_id;
    record["hostId"] = host_id;
    record["hostIdActive"] = host_id_active;
    record["rpcPort"] = rpc_port;
    record["lastError"] = optional_text(last_error);
    return record;
}

Json MediaServerStatus::to_json() const {
    Json record = Json::object();
    record["supported"] = supported;
    record["loaded"] = loaded;
    record["started"] = started;
    record["nodeId"] = node_id;
    record["bootAddr"] = optional_text(boot_addr);
    record["rpcPort"] = rpc_port;
    record["rootDir"] = optional_text(root_dir);
    record["lastError"] = optional_text(last_error);
    return record;
}

}  // namespace talvo
