#pragma once
// The desktop program with its window: assembles the services, the shared state and the command
// bridge, and runs the GTK main loop until the window closes.
#include <span>

namespace talvo::gtk {

int run_window(std::span<char*> arguments);

}  // namespace talvo::gtk
