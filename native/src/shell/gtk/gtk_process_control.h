#pragma once
// Restart for the window: the program gives up its single-instance name on the session bus before
// it replaces itself, so the new process becomes the primary instance at once.
#include <functional>
#include <string>
#include <vector>

#include <gio/gio.h>

#include "os/running_program.h"
#include "services/process/process_control.h"

namespace talvo::gtk {

class GtkProcessControl final : public process::ProcessControl {
public:
    // `application` answers the running GApplication; `arguments` are those the new process gets.
    GtkProcessControl(std::function<GApplication*()> application, std::filesystem::path program,
                      std::vector<std::string> arguments)
        : application_(std::move(application)), program_(std::move(program)), arguments_(std::move(arguments)) {}

    Result<void> restart() override;

private:
    std::function<GApplication*()> application_;
    std::filesystem::path program_;
    std::vector<std::string> arguments_;
};

}  // namespace talvo::gtk
