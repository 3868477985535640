#pragma once
// The shell services the page may use (besides the program's own commands), created once at
// start-up in a fixed order — updater, process control, deep links, opener, HTTP, dialogs — and
// registered with the shared state so that their commands reach them.
#include <memory>
#include <string>
#include <vector>

#include "bridge/state_registry.h"
#include "config/app_config.h"
#include "core/result.h"
#include "os/dialogs.h"
#include "os/running_program.h"
#include "os/url_opener.h"
#include "services/deep_links/deep_links.h"
#include "services/http/page_http.h"
#include "services/process/process_control.h"
#include "services/updater/updater.h"

namespace talvo {

struct AppIdentity {
    std::string product_name;
    std::string version;
    std::string identifier;
};

struct HostServicesSetup {
    AppIdentity identity;
    updater::UpdaterSettings updater;
    std::shared_ptr<process::ProcessControl> process;
    std::vector<std::string> deep_link_schemes;
    std::shared_ptr<os::UrlOpener> opener;
    std::vector<std::string> http_allow;
    std::shared_ptr<os::Dialogs> dialogs;

    // The build's settings for the running program, with the system opener and without window
    // services (no dialogs, no restart); the window puts its own in.
    static HostServicesSetup from_config(const AppConfig& config, const os::RunningProgram& program);
};

class HostServices {
public:
    [[nodiscard]] static Result<std::shared_ptr<HostServices>> create(HostServicesSetup setup);

    const AppIdentity& identity() const { return identity_; }
    updater::Updater& updater() { return *updater_; }
    process::ProcessControl& process() { return *process_; }
    deep_links::DeepLinks& deep_links() { return *deep_links_; }
    os::UrlOpener& opener() { return *opener_; }
    http::PageHttp& http() { return *http_; }
    os::Dialogs& dialogs() { return *dialogs_; }

private:
    HostServices() = default;

    AppIdentity identity_;
    std::unique_ptr<updater::Updater> updater_;
    std::shared_ptr<process::ProcessControl> process_;
    std::unique_ptr<deep_links::DeepLinks> deep_links_;
    std::shared_ptr<os::UrlOpener> opener_;
    std::unique_ptr<http::PageHttp> http_;
    std::shared_ptr<os::Dialogs> dialogs_;
};

// Creates the services and registers them; throws when they cannot be created (a fatal start-up error).
std::shared_ptr<HostServices> install_host_services(StateRegistry& registry, HostServicesSetup setup);

}  // namespace talvo
