/*
 * Answers each status command with a default-constructed record, so nothing is reported as
 * supported or started; the logs command returns empty text.
 */
#include "status/status_commands.h"

#include "status/media_server.h"
#include "status/pyrel_node.h"

namespace talvo::status {

Result<Json> pyrel_node_status(Invocation&) { return PyrelNodeStatus{}.to_json(); }

Result<Json> pyrel_node_logs(Invocation&) { return Json(""); }

Result<Json> media_server_status(Invocation&) { return MediaServerStatus{}.to_json(); }

}  // namespace talvo::status
