/*
 * Decides what an update replaces: the AppImage the program runs from, otherwise the executable's
 * folder when it holds the bundle marker file, otherwise nothing.
 */
#include "services/updater/install_target.h"

namespace talvo::updater {

std::optional<InstallTarget> find_install_target(const os::RunningProgram& program) {
    if (program.appimage) return InstallTarget{InstallTarget::Kind::AppImage, *program.appimage, {}};
    const auto folder = program.executable.parent_path();
    std::error_code error;
    // The error_code overload makes an unreadable folder count as having no marker instead of
    // throwing.
    if (!folder.empty() && std::filesystem::is_regular_file(folder / bundle_marker, error))
        return InstallTarget{InstallTarget::Kind::Folder, folder, program.executable.filename().string()};
    return std::nullopt;
}

}  // namespace talvo::updater
