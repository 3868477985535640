#pragma once
// The window (GTK 3, WebKitGTK and the embedded UI) is a module of its own, `talvo-window.so`. Only
// opening the window loads it, so the headless command line never makes the dynamic loader map and
// relocate GTK and WebKit.
#include <filesystem>
#include <span>
#include <vector>

namespace talvo {

inline constexpr const char* window_module_name = "talvo-window.so";

// Where the module may be, relative to the program's own file: beside it (a build folder, the portable
// bundle) or, for a program installed in a `bin` folder, in `../lib/talvo-games-and-clubs/`. Never a
// path taken from the working directory or the library search path.
std::vector<std::filesystem::path> window_module_candidates(const std::filesystem::path& program);

// Loads the module and runs the window; a missing or unusable module is reported on standard error
// and answered with exit status 1.
int run_window_module(std::span<char*> arguments);

}  // namespace talvo
