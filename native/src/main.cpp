// The desktop program: the window by default, or the headless command line with --invoke/--batch. A
// later launch hands its command line to the running window before anything of the window is loaded.
#include <span>

#include "shell/headless/command_line.h"
#include "shell/running_instance.h"
#include "shell/window_module.h"

int main(int argc, char** argv) {
    std::span<char*> arguments(argv, static_cast<std::size_t>(argc));
    if (talvo::is_command_line_mode(arguments)) return talvo::run_command_line(arguments);
    if (auto status = talvo::hand_over_to_running_instance(arguments)) return *status;
    return talvo::run_window_module(arguments);
}
