#pragma once
// What an update replaces: the AppImage file the program runs from, or the self-contained folder
// that holds its executable (a release bundle, marked by a ".talvo-bundle" file beside it).
#include <filesystem>
#include <optional>
#include <string>

#include "os/running_program.h"

namespace talvo::updater {

inline constexpr const char* bundle_marker = ".talvo-bundle";

struct InstallTarget {
    enum class Kind { Folder, AppImage };
    Kind kind = Kind::Folder;
    std::filesystem::path location;
    std::string executable_name;  // the program's file inside a folder bundle
};

// None for a program started from a build tree or installed by the system's package manager:
// those are not replaced by the updater.
std::optional<InstallTarget> find_install_target(const os::RunningProgram& program);

}  // namespace talvo::updater
