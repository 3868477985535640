/*
 * Declares the status command handlers; each takes the call's Invocation and answers with JSON.
 */
#pragma once
#include "bridge/invocation.h"

namespace talvo::status {

Result<Json> pyrel_node_status(Invocation&);
Result<Json> pyrel_node_logs(Invocation&);
Result<Json> media_server_status(Invocation&);

}  // namespace talvo::status
