#pragma once
// Runs commands without a window, through the same dispatcher and shared state as the window:
//   --invoke <command> '<json args>'   one command; JSON result on stdout (exit 0) or error text (exit 1)
//   --batch                            one {"command", "args"} object per input line, answers as JSON lines
#include <span>
#include <string>

namespace talvo {

bool is_command_line_mode(std::span<char*> arguments);
int run_command_line(std::span<char*> arguments);

}  // namespace talvo
