/*
 * Bridge commands for the opener: each reads its one string argument, checks it, hands it to the
 * opener from the shared HostServices and answers JSON null on success, or the check's failure
 * text.
 */
#include "services/opener/opener_commands.h"

#include <array>
#include <filesystem>
#include <algorithm>

#include "services/host_services.h"
#include "services/net/http_url.h"
#include "services/net/uri_scheme.h"

namespace talvo::opener {

namespace {

constexpr std::array<std::string_view, 4> openable_schemes = {"http", "https", "mailto", "tel"};

}  // namespace

Result<Json> open_url(Invocation& call) {
    const std::string url = TRY(call.args.string("url"));
    auto scheme = net::uri_scheme(url);
    // Only http and https go through HttpUrl::parse, which refuses every other scheme and would
    // otherwise reject all mailto and tel addresses.
    const bool web = scheme && (*scheme == "http" || *scheme == "https");
    // Web addresses must also pass the stricter parser of the HTTP library (a browser would refuse them otherwise).
    if (!scheme || std::ranges::find(openable_schemes, *scheme) == openable_schemes.end() ||
        (web && !net::HttpUrl::parse(url)))
        return fail("Not allowed to open url " + url);
    TRY_VOID(call.shared<HostServices>().opener().open_url(url));
    return Json(nullptr);
}

Result<Json> reveal_item_in_dir(Invocation& call) {
    const std::string path = TRY(call.args.string("path"));
    // Only absolute paths reach the file manager; e.g. "docs/a.txt" fails here.
    if (!std::filesystem::path(path).is_absolute()) return fail("path must be absolute: " + path);
    TRY_VOID(call.shared<HostServices>().opener().reveal(path));
    return Json(nullptr);
}

}  // namespace talvo::opener
