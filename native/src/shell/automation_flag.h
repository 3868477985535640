#pragma once
// `--automation` on the command line: WebKitWebDriver drives the window, which then runs as an
// independent instance rather than handing over to one already running.
#include <span>

namespace talvo {

bool automation_requested(std::span<char*> arguments);

}  // namespace talvo
