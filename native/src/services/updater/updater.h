#pragma once
// The program's self-update: asks the update endpoint whether a newer version exists, downloads its
// archive, checks the archive's minisign signature against the build's key before anything is
// unpacked, and puts it in place of the installed program. The page drives every step.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/result.h"
#include "services/updater/install_target.h"
#include "services/updater/update_download.h"
#include "services/updater/update_manifest.h"

namespace talvo::updater {

struct UpdaterSettings {
    std::vector<std::string> endpoints;  // with {{target}}, {{arch}} and {{current_version}} placeholders
    std::string public_key;              // base64 minisign public key
    std::string current_version;
    std::string target = "linux";
    std::string arch;
    std::optional<InstallTarget> install_target;  // none: this copy cannot replace itself
    std::filesystem::path download_folder;
};

// The processor architecture as update platforms name it ("x86_64", "aarch64").
std::string this_architecture();

class Updater {
public:
    explicit Updater(UpdaterSettings settings) : settings_(std::move(settings)) {}

    // Asks each endpoint in turn until one answers; remembers an update it offers.
    [[nodiscard]] Result<std::optional<AvailableUpdate>> check();
    // Downloads the update the last check found and verifies its signature.
    [[nodiscard]] Result<void> download(const DownloadReporter& reporter);
    // Installs the downloaded, verified update.
    [[nodiscard]] Result<void> install();

    const UpdaterSettings& settings() const { return settings_; }

private:
    [[nodiscard]] Result<std::optional<AvailableUpdate>> ask(const std::string& endpoint) const;

    UpdaterSettings settings_;
    std::mutex mutex_;  // guards the members below, never held while waiting on the network
    std::optional<AvailableUpdate> found_;
    std::unique_ptr<DownloadedFile> verified_download_;
    bool busy_ = false;
};

}  // namespace talvo::updater
