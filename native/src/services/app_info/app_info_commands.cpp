/*
 * Answers the app identity commands from HostServices' identity, and the data directory from the
 * app, each as a JSON string.
 */
#include "services/app_info/app_info_commands.h"

#include "services/host_services.h"

namespace talvo::app_info {

Result<Json> version(Invocation& call) { return Json(call.shared<HostServices>().identity().version); }

Result<Json> name(Invocation& call) { return Json(call.shared<HostServices>().identity().product_name); }

Result<Json> identifier(Invocation& call) { return Json(call.shared<HostServices>().identity().identifier); }

Result<Json> app_data_dir(Invocation& call) { return Json(call.app.app_data_dir().string()); }

}  // namespace talvo::app_info
