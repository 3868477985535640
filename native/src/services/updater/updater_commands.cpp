/*
 * Page commands for the updater, each calling the one Updater held by the host services. download
 * and download_and_install turn the optional onEvent argument into a DownloadReporter whose
 * callbacks send Started and Progress messages on that channel. They send Finished once the
 * download has been verified.
 */
#include "services/updater/updater_commands.h"

#include "services/host_services.h"

namespace talvo::updater {

namespace {

Updater& the_updater(Invocation& call) { return call.shared<HostServices>().updater(); }

// Progress goes to the optional `onEvent` channel: Started, Progress (per piece), Finished.
Result<DownloadReporter> reporter_for(const Arguments& args) {
    DownloadReporter reporter;
    // A null onEvent leaves the reporter's callbacks doing nothing; a non-null value that is not a
    // channel fails the command.
    if (args.raw("onEvent").is_null()) return reporter;
    ChannelPtr channel = TRY(args.channel("onEvent"));
    reporter.started = [channel](std::optional<std::uint64_t> length) {
        channel->send(Json{{"event", "Started"}, {"contentLength", length ? Json(*length) : Json(nullptr)}});
    };
    reporter.received = [channel](std::uint64_t chunk) { channel->send(Json{{"event", "Progress"}, {"chunkLength", chunk}}); };
    return reporter;
}

void report_finished(const Arguments& args) {
    if (args.raw("onEvent").is_null()) return;
    // A channel error here is ignored, since the download has already succeeded.
    if (auto channel = args.channel("onEvent")) (*channel)->send(Json{{"event", "Finished"}});
}

}  // namespace

Result<Json> check(Invocation& call) {
    auto update = TRY(the_updater(call).check());
    // When nothing is newer the answer is null rather than an object.
    if (!update) return Json(nullptr);
    Json answer = Json::object();
    answer["version"] = update->version;
    answer["currentVersion"] = update->current_version;
    answer["notes"] = update->notes ? Json(*update->notes) : Json(nullptr);
    answer["pubDate"] = update->pub_date ? Json(*update->pub_date) : Json(nullptr);
    return answer;
}

Result<Json> download(Invocation& call) {
    TRY_VOID(the_updater(call).download(TRY(reporter_for(call.args))));
    report_finished(call.args);
    return Json(nullptr);
}

Result<Json> install(Invocation& call) {
    TRY_VOID(the_updater(call).install());
    return Json(nullptr);
}

Result<Json> download_and_install(Invocation& call) {
    Updater& updater = the_updater(call);
    // Finished is sent before installing begins, so the page learns the download is done even if
    // the install then fails.
    TRY_VOID(updater.download(TRY(reporter_for(call.args))));
    report_finished(call.args);
    TRY_VOID(updater.install());
    return Json(nullptr);
}

}  // namespace talvo::updater
