#pragma once
// What the window module offers the program that loads it: one C function, looked up by name.

namespace talvo {

using WindowEntry = int (*)(int argc, char** argv);
inline constexpr const char* window_entry_symbol = "talvo_run_window";

}  // namespace talvo
