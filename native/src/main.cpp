// The desktop program: the window by default, or the headless command line with --invoke/--batch.
#include <span>

#include "shell/headless/command_line.h"
#include "shell/window_module.h"

int main(int argc, char** argv) {
    std::span<char*> arguments(argv, static_cast<std::size_t>(argc));
    if (talvo::is_command_line_mode(arguments)) return talvo::run_command_line(arguments);
    return talvo::run_window_module(arguments);
}
