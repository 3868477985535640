/*
 * Declares the bridge handler for restarting the program through the host.
 */
#pragma once
// "plugin:process|restart".
#include "bridge/invocation.h"
#include "core/json.h"
#include "core/result.h"

namespace talvo::process {

Result<Json> restart(Invocation& call);

}  // namespace talvo::process
