#pragma once
// "plugin:app|…" and "plugin:path|…": the application's identity and its data directory.
#include "bridge/invocation.h"
#include "core/json.h"
#include "core/result.h"

namespace talvo::app_info {

Result<Json> version(Invocation& call);
Result<Json> name(Invocation& call);
Result<Json> identifier(Invocation& call);
Result<Json> app_data_dir(Invocation& call);

}  // namespace talvo::app_info
