/*
 * Runs the check, download and install steps, keeping between them the update the last check found
 * and the file the last download verified. check takes no BusyGuard, so it may run alongside the
 * other steps. download and install each hold a BusyGuard for their whole run. mutex_ is taken
 * only briefly to read or swap the shared members, never across network or disk work.
 */
#include "services/updater/updater.h"

#include "services/net/get_text.h"
#include "services/updater/minisign.h"
#include "services/updater/update_installer.h"
#include "services/updater/version_order.h"

namespace talvo::updater {

namespace {

// Searching again from just after the inserted value means a value that itself holds the
// placeholder is not replaced again.
std::string replace_all(std::string text, std::string_view placeholder, std::string_view value) {
    for (auto at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
    return text;
}

// One update step at a time: a second download or install while one runs is refused.
class BusyGuard {
public:
    // Testing and setting busy under one lock means two callers cannot both find it clear.
    static Result<BusyGuard> take(std::mutex& mutex, bool& busy) {
        std::lock_guard lock(mutex);
        if (busy) return fail("the update is already being downloaded or installed");
        busy = true;
        return BusyGuard(mutex, busy);
    }
    // The moved-from guard's pointer is nulled so only one destructor clears the flag.
    BusyGuard(BusyGuard&& other) noexcept : mutex_(other.mutex_), busy_(other.busy_) { other.busy_ = nullptr; }
    BusyGuard(const BusyGuard&) = delete;
    ~BusyGuard() {
        if (!busy_) return;
        std::lock_guard lock(mutex_);
        *busy_ = false;
    }

private:
    BusyGuard(std::mutex& mutex, bool& busy) : mutex_(mutex), busy_(&busy) {}
    std::mutex& mutex_;
    bool* busy_;
};

// The signature names the version it was made for: an old release's archive and signature, served
// again under a newer manifest version, cannot roll the program back.
Result<void> check_signed_version(const std::string& trusted_comment, const AvailableUpdate& update) {
    const auto signed_text = trusted_comment_field(trusted_comment, "version");
    if (!signed_text) return fail("the update's signature does not name its version");
    const auto signed_version = Version::parse(*signed_text);
    const auto offered = Version::parse(update.version);
    // Versions are compared by precedence, so "v0.1.6" in the comment matches "0.1.6" and build
    // metadata after '+' is ignored; a version that does not parse on either side fails.
    if (!signed_version || !offered || compare(*signed_version, *offered) != 0)
        return fail("the update's signature is for version " + *signed_text + ", not " + update.version);
    return {};
}

}  // namespace

std::string this_architecture() {
#if defined(__x86_64__)
    return "x86_64";
#elif defined(__aarch64__)
    return "aarch64";
#elif defined(__i386__)
    return "i686";
#elif defined(__arm__)
    return "armv7";
#else
    return "unknown";
#endif
}

Result<std::optional<AvailableUpdate>> Updater::ask(const std::string& endpoint) const {
    // Each placeholder is replaced wherever it appears, e.g.
    // ".../{{target}}/{{arch}}/{{current_version}}" becomes ".../linux/x86_64/0.1.5".
    std::string url = replace_all(endpoint, "{{target}}", settings_.target);
    url = replace_all(url, "{{arch}}", settings_.arch);
    url = replace_all(url, "{{current_version}}", settings_.current_version);
    const std::string body = TRY(net::get_text(url, {{"accept", "application/json"}}));
    // The platform key joins target and arch with a dash, e.g. "linux-x86_64".
    return read_update_answer(body, settings_.current_version, settings_.target + "-" + settings_.arch);
}

Result<std::optional<AvailableUpdate>> Updater::check() {
    // Without a key no update could be accepted: say so now rather than after a download.
    TRY(MinisignKey::parse(settings_.public_key));
    if (settings_.endpoints.empty()) return fail("this build has no update endpoint");
    // Overwritten by the first ask, since endpoints is not empty. The loop stops at the first
    // endpoint that answers without an error, even when its answer is no update. If every endpoint
    // fails, the last one's error is returned.
    Result<std::optional<AvailableUpdate>> answer = fail("");
    for (const std::string& endpoint : settings_.endpoints) {
        answer = ask(endpoint);
        if (answer) break;
    }
    if (!answer) return answer;
    std::lock_guard lock(mutex_);
    // Also set to nothing when no update is offered. Any earlier verified download is dropped,
    // even for the same version, so install needs a download after every check.
    found_ = *answer;
    verified_download_.reset();
    return answer;
}

Result<void> Updater::download(const DownloadReporter& reporter) {
    BusyGuard busy = TRY(BusyGuard::take(mutex_, busy_));
    std::optional<AvailableUpdate> update;
    {
        std::lock_guard lock(mutex_);
        // Copied under the lock so a check running at the same time cannot change the update
        // during the download.
        update = found_;
    }
    if (!update) return fail("there is no update to download: check for one first");
    // Parsed before downloading, so a bad key fails without fetching anything.
    const MinisignKey key = TRY(MinisignKey::parse(settings_.public_key));
    auto file = TRY(DownloadedFile::create(settings_.download_folder));
    // Without a declared size, the download may not exceed undeclared_update_ceiling.
    TRY_VOID(download_to(update->download_url, *file, update->size.value_or(undeclared_update_ceiling), reporter));
    // Every failure from here on returns before the file is kept, so its DownloadedFile deletes
    // it.
    const std::string trusted_comment = TRY(verify_file_signature(key, update->signature, file->path()));
    TRY_VOID(check_signed_version(trusted_comment, *update));
    std::lock_guard lock(mutex_);
    // Only a file whose signature and signed version both passed is kept for install.
    verified_download_ = std::move(file);
    return {};
}

Result<void> Updater::install() {
    BusyGuard busy = TRY(BusyGuard::take(mutex_, busy_));
    std::unique_ptr<DownloadedFile> file;
    {
        std::lock_guard lock(mutex_);
        // Moved out of the member, so the file is deleted when this call ends whether or not the
        // install succeeds; a failed install needs a new download.
        file = std::move(verified_download_);
    }
    if (!file) return fail("there is no downloaded update to install");
    if (!settings_.install_target)
        return fail("this copy of the program was not installed from a release bundle or AppImage, so it cannot "
                    "replace itself");
    TRY_VOID(install_update(file->path(), *settings_.install_target));
    std::lock_guard lock(mutex_);
    // Clearing found_ means a further download needs a new check first.
    found_.reset();
    return {};
}

}  // namespace talvo::updater
