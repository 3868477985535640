#pragma once
// "plugin:updater|…": check, download, install, download_and_install (see docs/host-services.md).
#include "bridge/invocation.h"
#include "core/json.h"
#include "core/result.h"

namespace talvo::updater {

Result<Json> check(Invocation& call);
Result<Json> download(Invocation& call);
Result<Json> install(Invocation& call);
Result<Json> download_and_install(Invocation& call);

}  // namespace talvo::updater
