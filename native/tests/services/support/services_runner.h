#pragma once
// The real dispatcher with the host services installed from a setup the test chooses, plus test
// doubles for the desktop: an opener and dialogs that record what they were asked.
#include <mutex>
#include <vector>

#include "config/app_config.h"
#include "services/host_services.h"
#include "support/recording_host.h"

namespace talvo::testing {

class RecordingOpener final : public os::UrlOpener {
public:
    Result<void> open_url(const std::string& url) override {
        std::lock_guard lock(mutex_);
        opened.push_back(url);
        return {};
    }
    Result<void> reveal(const std::filesystem::path& path) override {
        std::lock_guard lock(mutex_);
        revealed.push_back(path);
        return {};
    }
    std::vector<std::string> opened;
    std::vector<std::filesystem::path> revealed;

private:
    std::mutex mutex_;
};

class ScriptedDialogs final : public os::Dialogs {
public:
    Result<bool> show_message(const os::MessageBox& box) override {
        messages.push_back(box);
        return answer;
    }
    Result<std::vector<std::filesystem::path>> choose(const os::FileChooser& chooser) override {
        choosers.push_back(chooser);
        return chosen;
    }
    bool answer = true;
    std::vector<std::filesystem::path> chosen;
    std::vector<os::MessageBox> messages;
    std::vector<os::FileChooser> choosers;
};

// The build's configuration for this test process, with recording doubles for the desktop.
inline HostServicesSetup test_setup() {
    HostServicesSetup setup = HostServicesSetup::from_config(AppConfig::current(), os::RunningProgram{});
    setup.opener = std::make_shared<RecordingOpener>();
    setup.dialogs = std::make_shared<ScriptedDialogs>();
    return setup;
}

class ServicesRunner {
public:
    explicit ServicesRunner(HostServicesSetup setup = test_setup(), std::filesystem::path data_dir = "/nonexistent")
        : runner(std::move(data_dir)) {
        opener = std::dynamic_pointer_cast<RecordingOpener>(setup.opener);
        dialogs = std::dynamic_pointer_cast<ScriptedDialogs>(setup.dialogs);
        services = install_host_services(runner.state, std::move(setup));
    }

    Result<Json> call(const std::string& command, Json args = Json::object()) { return runner.call(command, std::move(args)); }

    CommandRunner runner;
    std::shared_ptr<HostServices> services;
    std::shared_ptr<RecordingOpener> opener;
    std::shared_ptr<ScriptedDialogs> dialogs;
};

}  // namespace talvo::testing
