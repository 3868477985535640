/*
 * Builds one progress message: simple fills the four members every message carries and leaves the
 * optional ones empty, and to_json turns the message into a Json object for the page.
 */
#include "download/download_progress.h"

namespace talvo::download {

DownloadProgress DownloadProgress::simple(std::string game_id, std::string status, std::uint64_t downloaded,
                                          std::uint64_t total) {
    return DownloadProgress{std::move(game_id), std::move(status), downloaded, total, {}, {}, {}, {}};
}

Json DownloadProgress::to_json() const {
    Json message = Json::object();
    message["gameId"] = game_id;
    message["status"] = status;
    message["downloaded"] = downloaded;
    message["total"] = total;
    if (retry_in_seconds) message["retryInSeconds"] = *retry_in_seconds;
    if (install_path) message["installPath"] = *install_path;
    if (launch_path) message["launchPath"] = *launch_path;
    // The member needs this-> because the local Json object named message hides it.
    if (this->message) message["message"] = *this->message;
    return message;
}

}  // namespace talvo::download
