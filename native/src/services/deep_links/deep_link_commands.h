#pragma once
// "plugin:deep-link|get_current": the links that started the program (or arrived last), or null.
#include "bridge/invocation.h"
#include "core/json.h"
#include "core/result.h"

namespace talvo::deep_links {

Result<Json> get_current(Invocation& call);

}  // namespace talvo::deep_links
