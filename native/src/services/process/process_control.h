#pragma once
// Restarting the program (after an update). The window's implementation gives up the
// single-instance name first, so the new process becomes the primary instance.
#include "core/result.h"

namespace talvo::process {

class ProcessControl {
public:
    virtual ~ProcessControl() = default;
    // Answers only on failure: on success the process is replaced.
    [[nodiscard]] virtual Result<void> restart() = 0;
};

// The command line has no window to restart.
class NoProcessControl final : public ProcessControl {
public:
    Result<void> restart() override { return fail("restart is only available in the program's window"); }
};

}  // namespace talvo::process
