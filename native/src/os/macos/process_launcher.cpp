#include "os/process_launcher.h"

#include "os/posix/spawn_process.h"

namespace talvo::os {

Result<std::unique_ptr<RunningProcess>> launch_application(const std::filesystem::path& path) {
    // `open -W` starts the application (normally a ".app" bundle) and stays alive until it quits.
    return spawn_process("open", {"open", "-W", path.string()}, std::nullopt);
}

}  // namespace talvo::os
