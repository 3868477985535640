#pragma once
// The window (GTK 3, WebKitGTK and the embedded UI) is a module of its own, `talvo-window.so`, kept
// beside the program. Only opening the window loads it, so the headless command line never makes the
// dynamic loader map and relocate GTK and WebKit.
#include <filesystem>
#include <span>

namespace talvo {

inline constexpr const char* window_module_name = "talvo-window.so";

// The module beside the running program's own file (symbolic links resolved), never a path taken
// from the working directory or the library search path.
std::filesystem::path window_module_path();

// Loads the module and runs the window; a missing or unusable module is reported on standard error
// and answered with exit status 1.
int run_window_module(std::span<char*> arguments);

}  // namespace talvo
