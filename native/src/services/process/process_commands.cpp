/*
 * Forwards the restart command to the host's process control, whose failure becomes the command's
 * error.
 */
#include "services/process/process_commands.h"

#include "services/host_services.h"

namespace talvo::process {

Result<Json> restart(Invocation& call) {
    TRY_VOID(call.shared<HostServices>().process().restart());
    return Json(nullptr);
}

}  // namespace talvo::process
