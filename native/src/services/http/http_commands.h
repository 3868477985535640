#pragma once
// "plugin:http|…": the page's fetch over the host's HTTP client (see docs/host-services.md).
#include "bridge/invocation.h"
#include "core/json.h"
#include "core/result.h"

namespace talvo::http {

Result<Json> fetch(Invocation& call);
Result<Json> fetch_send(Invocation& call);
Result<Json> fetch_read_body(Invocation& call);
Result<Json> fetch_cancel(Invocation& call);
Result<Json> fetch_cancel_body(Invocation& call);

}  // namespace talvo::http
