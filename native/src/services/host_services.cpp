/*
 * Builds the shell services from one setup and registers them with the shared state. from_config
 * fills a setup from the build's configuration with NoProcessControl and NoDialogs backends, which
 * a window can replace before create runs. create moves each part of the setup into a single
 * HostServices and wraps the owned ones; install_host_services turns a failed create into an
 * exception and registers the result.
 */
#include "services/host_services.h"

#include <stdexcept>

namespace talvo {

HostServicesSetup HostServicesSetup::from_config(const AppConfig& config, const os::RunningProgram& program) {
    HostServicesSetup setup;
    setup.identity = {config.product_name, config.version, config.identifier};
    setup.updater.endpoints = config.updater_endpoints;
    setup.updater.public_key = config.updater_pubkey;
    setup.updater.current_version = config.version;
    setup.updater.arch = updater::this_architecture();
    // The install target is worked out from the program that is running now.
    setup.updater.install_target = updater::find_install_target(program);
    // Downloaded updates go to the system's temporary directory.
    setup.updater.download_folder = std::filesystem::temp_directory_path();
    setup.process = std::make_shared<process::NoProcessControl>();
    setup.deep_link_schemes = config.deep_link_schemes;
    setup.opener = os::make_system_url_opener();
    setup.http_allow = config.http_allow;
    setup.dialogs = std::make_shared<os::NoDialogs>();
    return setup;
}

Result<std::shared_ptr<HostServices>> HostServices::create(HostServicesSetup setup) {
    // Built with new because the constructor is private, which std::make_shared cannot call.
    std::shared_ptr<HostServices> services(new HostServices());
    services->identity_ = std::move(setup.identity);
    services->updater_ = std::make_unique<updater::Updater>(std::move(setup.updater));
    services->process_ = std::move(setup.process);
    services->deep_links_ = std::make_unique<deep_links::DeepLinks>(std::move(setup.deep_link_schemes));
    services->opener_ = std::move(setup.opener);
    // The allow-list is the only step here that answers a failure; an entry that
    // UrlAllowList::create refuses ends create at this point.
    services->http_ = std::make_unique<http::PageHttp>(TRY(net::UrlAllowList::create(setup.http_allow)));
    services->dialogs_ = std::move(setup.dialogs);
    // The owned services above are always made here, but the shared backends come from the setup
    // and are null if a caller cleared them, so only these three are checked.
    if (!services->process_ || !services->opener_ || !services->dialogs_) return fail("a host service backend is missing");
    return services;
}

std::shared_ptr<HostServices> install_host_services(StateRegistry& registry, HostServicesSetup setup) {
    auto services = HostServices::create(std::move(setup));
    // The prefix tells which start-up step failed when the exception reaches the top.
    if (!services) throw std::runtime_error("host services: " + services.error());
    registry.add(*services);
    return *services;
}

}  // namespace talvo
