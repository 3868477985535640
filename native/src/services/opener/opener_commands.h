#pragma once
// "plugin:opener|…": addresses in the system's default handler, files in the file manager.
#include "bridge/invocation.h"
#include "core/json.h"
#include "core/result.h"

namespace talvo::opener {

// Only http, https, mailto and tel addresses are opened; the scheme is read by a URI parser.
Result<Json> open_url(Invocation& call);
Result<Json> reveal_item_in_dir(Invocation& call);

}  // namespace talvo::opener
