/*
 * Reports whether any argument after the program's own name, which the span must hold, is exactly
 * --automation.
 */
#include "shell/automation_flag.h"

#include <string_view>

namespace talvo {

bool automation_requested(std::span<char*> arguments) {
    for (char* argument : arguments.subspan(1))
        if (std::string_view(argument) == "--automation") return true;
    return false;
}

}  // namespace talvo
