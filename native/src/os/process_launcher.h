#pragma once
// Starts an installed game as a process of its own, without a shell, and waits for it to end.
#include <filesystem>
#include <memory>

#include "core/result.h"

namespace talvo::os {

class RunningProcess {
public:
    virtual ~RunningProcess() = default;
    // Blocks until the process has ended (a failure to wait counts as ended).
    virtual void wait() = 0;
};

// Linux: an executable file runs directly with its own folder as working directory; a folder runs
// the "AppRun" launcher inside it (the AppDir convention). macOS: `open -W <path>`, which stays
// alive until the application quits. The system's text when the process cannot be started.
Result<std::unique_ptr<RunningProcess>> launch_application(const std::filesystem::path& path);

}  // namespace talvo::os
