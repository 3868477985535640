#pragma once
// A later launch of the program hands its command line to the one already running, over the session
// bus, exactly as the window's single-instance application would, but without loading the window
// module first: the running program receives the same command line either way.
#include <optional>
#include <span>

namespace talvo {

// The running program's answer (the exit status for this launch) once the command line went over;
// empty when no instance runs (or the session bus cannot be reached), and the window is this
// launch's to open.
std::optional<int> hand_over_to_running_instance(std::span<char*> arguments);

}  // namespace talvo
