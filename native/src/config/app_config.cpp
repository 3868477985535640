/*
 * Applies the overlay to the app document as a JSON merge patch, then copies the required members
 * into AppConfig. nlohmann's at and get throw on a missing member or a wrong type, and that is how
 * an unusable configuration stops start-up. current parses the embedded documents once and keeps
 * the result.
 */
#include "config/app_config.h"

#include "config/embedded_config.h"

namespace talvo {

AppConfig AppConfig::parse(const Json& app_document, const Json& overlay, const Json& permissions) {
    Json app = app_document;
    // Merge patch rules apply: an overlay of {"window":{"title":"X"}} replaces only window.title
    // and keeps width. A null member deletes the key, and a required key deleted this way then
    // makes at throw.
    app.merge_patch(overlay);
    AppConfig config;
    config.product_name = app.at("productName").get<std::string>();
    config.binary_name = app.at("mainBinaryName").get<std::string>();
    config.version = app.at("version").get<std::string>();
    config.identifier = app.at("identifier").get<std::string>();
    config.package_name = app.at("package").at("name").get<std::string>();
    config.package_version = app.at("package").at("version").get<std::string>();
    const Json& window = app.at("window");
    config.window = {window.at("label").get<std::string>(), window.at("title").get<std::string>(),
                     window.at("width").get<int>(), window.at("height").get<int>(), window.at("url").get<std::string>()};
    config.dev_url = app.at("devUrl").get<std::string>();
    config.deep_link_schemes = app.at("deepLink").at("schemes").get<std::vector<std::string>>();
    config.updater_endpoints = app.at("updater").at("endpoints").get<std::vector<std::string>>();
    config.updater_pubkey = app.at("updater").at("pubkey").get<std::string>();
    config.http_allow = app.at("http").at("allow").get<std::vector<std::string>>();
    // frames is the only optional section. When it is absent, frame_allow stays empty.
    if (auto frames = app.find("frames"); frames != app.end())
        config.frame_allow = frames->at("allow").get<std::vector<std::string>>();
    config.permissions = permissions;
    return config;
}

const AppConfig& AppConfig::current() {
    // If the initializer throws, the static stays uninitialized and a later call parses again.
    // Concurrent first calls wait for a single initialization.
    static const AppConfig config = [] {
        AppConfig parsed = parse(Json::parse(embedded_config::app_json), Json::parse(embedded_config::overlay_json),
                                 Json::parse(embedded_config::permissions_json));
        // A release build may carry the updater key in from its build environment.
        if (!std::string_view(embedded_config::updater_pubkey).empty()) parsed.updater_pubkey = embedded_config::updater_pubkey;
        return parsed;
    }();
    return config;
}

}  // namespace talvo
