#pragma once
// The build-time configuration: identity, window, service settings and permission set, compiled
// into the program (native/config/*.json); nothing is read from disk at run time.
#include <string>
#include <vector>

#include "core/json.h"

namespace talvo {

struct WindowConfig {
    std::string label;
    std::string title;
    int width = 0;
    int height = 0;
    std::string url;
};

struct AppConfig {
    std::string product_name;
    std::string binary_name;
    std::string version;
    std::string identifier;
    std::string package_name;
    std::string package_version;
    WindowConfig window;
    std::string dev_url;
    std::vector<std::string> deep_link_schemes;
    std::vector<std::string> updater_endpoints;
    std::string updater_pubkey;
    std::vector<std::string> http_allow;
    std::vector<std::string> frame_allow;  // https pages the window's page may show in a frame
    Json permissions;

    // The configuration of this build; throws on an unusable configuration (a fatal start-up error).
    static const AppConfig& current();
    static AppConfig parse(const Json& app, const Json& overlay, const Json& permissions);
};

}  // namespace talvo
