#pragma once
// Commands of the download manager: download a build, pause/resume/cancel it, retry it now, limit
// the bandwidth of all downloads, free space.
#include "bridge/invocation.h"

namespace talvo::download {

Result<Json> download_game(Invocation& call);
Result<Json> control_download(Invocation& call);
Result<Json> retry_download_now(Invocation& call);
Result<Json> set_download_limit(Invocation& call);
Result<Json> available_disk_space(Invocation& call);

}  // namespace talvo::download
