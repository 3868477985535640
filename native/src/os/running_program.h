#pragma once
// Where the running program came from, for restarting it and for updating it in place.
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"

namespace talvo::os {

struct RunningProgram {
    std::filesystem::path executable;  // resolved at start-up, before an update can replace it
    std::optional<std::filesystem::path> appimage;  // the AppImage file the program runs from, if any
    std::vector<std::string> arguments;  // the launch's arguments after the program name
};

// `$APPIMAGE` counts only when it really is the file the program runs from (see runs_from_image):
// anyone who can set the environment could otherwise make an update replace any file of the user's.
RunningProgram running_program(std::span<char*> argv);

// Whether `image` is the same file as the source of the mount that holds `executable` (the AppImage
// runtime mounts its image and runs the program inside), according to `mountinfo` (the text of
// /proc/self/mountinfo), or as the path the program was started from.
bool runs_from_image(const std::filesystem::path& image, const std::filesystem::path& executable,
                     std::string_view mountinfo, const std::vector<std::filesystem::path>& started_as);

// Replaces the process image with `program` started with `arguments`; answers only on failure.
// Descriptors the process holds are closed in the new image.
[[nodiscard]] Result<void> replace_process(const std::filesystem::path& program, const std::vector<std::string>& arguments);

}  // namespace talvo::os
