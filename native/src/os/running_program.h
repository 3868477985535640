#pragma once
// Where the running program came from, for restarting it and for updating it in place.
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/result.h"

namespace talvo::os {

struct RunningProgram {
    std::filesystem::path executable;  // resolved at start-up, before an update can replace it
    std::optional<std::filesystem::path> appimage;  // the AppImage file the program runs from, if any
    std::vector<std::string> arguments;  // the launch's arguments after the program name
};

RunningProgram running_program(std::span<char*> argv);

// Replaces the process image with `program` started with `arguments`; answers only on failure.
// Descriptors the process holds are closed in the new image.
[[nodiscard]] Result<void> replace_process(const std::filesystem::path& program, const std::vector<std::string>& arguments);

}  // namespace talvo::os
