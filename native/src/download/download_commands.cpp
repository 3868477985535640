/*
 * Turns bridge calls into download work. download_game reads the request arguments, registers a
 * control cell for the game while download_inner runs, and reports a failure on the progress
 * channel before returning it. The control, retry and limit commands reach the running download
 * only through the DownloadManager's table and shared bandwidth limit.
 */
#include "download/download_commands.h"

#include "download/disk_space.h"
#include "download/download_manager.h"
#include "download/download_pipeline.h"

namespace talvo::download {

namespace {

// Keeps the game's control cell reachable while its download runs.
class Registration {
public:
    // The cell is created and entered in the manager's table as soon as the object is built; the
    // destructor erases the game's entry.
    Registration(DownloadManager& manager, std::string game_id)
        : manager_(manager), game_id_(std::move(game_id)), control_(manager_.register_download(game_id_)) {}
    ~Registration() { manager_.remove(game_id_); }
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;

    const DownloadControl& control() const { return *control_; }

private:
    DownloadManager& manager_;
    std::string game_id_;
    DownloadControlPtr control_;
};

// Any other action text fails, and nothing is changed.
Result<ControlState> parse_action(const std::string& action) {
    if (action == "pause") return ControlState::Paused;
    if (action == "cancel") return ControlState::Cancelled;
    if (action == "resume") return ControlState::Running;
    return fail("Unknown action: " + action);
}

}  // namespace

Result<Json> download_game(Invocation& call) {
    DownloadManager& downloads = call.shared<DownloadManager>();
    ChannelPtr channel = TRY(call.args.channel("onProgress"));
    DownloadRequest request;
    request.game_id = TRY(call.args.string("gameId"));
    request.url = TRY(call.args.string("url"));
    request.version = TRY(call.args.string("version"));
    request.sha256 = TRY(call.args.string("sha256"));
    request.launch_path = TRY(call.args.string("launchPath"));
    request.install_root = TRY(call.args.optional_string("installRoot"));
    request.folder_name = TRY(call.args.optional_string("folderName"));
    request.declared_size = TRY(call.args.optional_u64("declaredSize"));
    request.installed_size = TRY(call.args.optional_u64("installedSize"));

    ProgressReporter reporter(std::move(channel), request.game_id);
    // The local shared_ptr keeps the clock alive for the whole download, because DownloadShared
    // holds only a reference, even if set_clock replaces the manager's clock meanwhile.
    std::shared_ptr<DownloadClock> clock = downloads.clock();
    DownloadShared shared{downloads.bandwidth(), *clock, downloads.retry_delays()};
    // The registration lives only inside this lambda, so the game's entry is gone before an error
    // is reported or the outcome returned.
    Result<DownloadOutcome> outcome = [&] {
        Registration registration(downloads, request.game_id);
        return download_inner(request, call.app.app_data_dir(), registration.control(), reporter, shared);
    }();
    // A failure is sent to the page as an "error" progress event carrying the message, then
    // returned unchanged.
    if (!outcome) {
        DownloadProgress error = DownloadProgress::simple(request.game_id, "error", 0, 0);
        error.message = outcome.error();
        reporter.send(error);
        return std::unexpected(outcome.error());
    }
    // Pause and cancel come back to the caller as failures with the texts "paused" and
    // "cancelled"; only a finished download returns the launch path.
    switch (outcome->end) {
    case DownloadEnd::Paused:
        return fail("paused");
    case DownloadEnd::Cancelled:
        return fail("cancelled");
    case DownloadEnd::Done:
        break;
    }
    return Json(outcome->launch_path);
}

Result<Json> control_download(Invocation& call) {
    DownloadManager& downloads = call.shared<DownloadManager>();
    std::string game_id = TRY(call.args.string("gameId"));
    std::string action = TRY(call.args.string("action"));
    // A game without a running download is ignored, so pausing it succeeds silently.
    downloads.control(game_id, TRY(parse_action(action)));
    return Json(nullptr);
}

Result<Json> retry_download_now(Invocation& call) {
    call.shared<DownloadManager>().retry_now(TRY(call.args.string("gameId")));
    return Json(nullptr);
}

Result<Json> set_download_limit(Invocation& call) {
    const Json& limit = call.args.raw("bytesPerSecond");
    // A null limit removes the limit; any other value must be a positive whole number of bytes per
    // second.
    if (limit.is_null()) {
        call.shared<DownloadManager>().bandwidth().set(std::nullopt);
        return Json(nullptr);
    }
    std::uint64_t bytes_per_second = TRY(call.args.u64("bytesPerSecond"));
    if (bytes_per_second == 0) return fail("The download limit must be above 0 bytes per second, or null for none");
    call.shared<DownloadManager>().bandwidth().set(bytes_per_second);
    return Json(nullptr);
}

Result<Json> available_disk_space(Invocation& call) {
    std::string path = TRY(call.args.string("path"));
    std::optional<std::uint64_t> available = free_space_at(path);
    // Null when free_space_at finds no existing ancestor or no volume for the path.
    return available ? Json(*available) : Json(nullptr);
}

}  // namespace talvo::download
