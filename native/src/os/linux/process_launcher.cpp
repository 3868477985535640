#include "os/process_launcher.h"

#include <unistd.h>

#include "os/posix/spawn_process.h"

namespace talvo::os {

namespace fs = std::filesystem;

Result<std::unique_ptr<RunningProcess>> launch_application(const fs::path& path) {
    std::error_code error;
    fs::path program = fs::absolute(path, error);
    if (error) return fail(error.message());
    if (fs::is_directory(program, error)) {
        fs::path launcher = program / "AppRun";
        if (::access(launcher.c_str(), X_OK) == 0) return spawn_process(launcher, {launcher}, program);
    }
    // The path itself; a folder without a launcher fails to start with the system's text.
    return spawn_process(program, {program}, program.parent_path());
}

}  // namespace talvo::os
