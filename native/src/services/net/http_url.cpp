/*
 * Parses an address with libcurl's URL API and copies out the lower-cased scheme and host, the
 * numeric port, the path and whether credentials were given, refusing anything but http or https
 * with a host.
 */
#include "services/net/http_url.h"

#include <algorithm>
#include <cctype>

namespace talvo::net {

namespace {

std::string lower(std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

Result<HttpUrl> HttpUrl::parse(std::string_view text) {
    CurlUrl handle(curl_url());
    if (!handle) return fail("out of memory");
    const std::string input(text);
    if (CURLUcode code = curl_url_set(handle.get(), CURLUPART_URL, input.c_str(), 0); code != CURLUE_OK)
        return fail("invalid URL \"" + input + "\": " + curl_url_strerror(code));
    HttpUrl url;
    // Scheme and host are lower-cased so comparisons with the allow-list, which lower-cases its
    // hosts too, are exact.
    url.scheme_ = lower(url_part(handle.get(), CURLUPART_SCHEME));
    if (url.scheme_ != "http" && url.scheme_ != "https")
        return fail("invalid URL \"" + input + "\": only http and https addresses can be fetched");
    url.host_ = lower(url_part(handle.get(), CURLUPART_HOST));
    if (url.host_.empty()) return fail("invalid URL \"" + input + "\": no host");
    const std::string port = url_part(handle.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
    url.port_ = port.empty() ? 0 : std::stoi(port);
    url.path_ = url_part(handle.get(), CURLUPART_PATH);
    if (url.path_.empty()) url.path_ = "/";
    url.has_credentials_ = !url_part(handle.get(), CURLUPART_USER).empty() ||
                           !url_part(handle.get(), CURLUPART_PASSWORD).empty();
    // The stored text is the library's reassembled form, not the input as given.
    url.text_ = url_part(handle.get(), CURLUPART_URL);
    return url;
}

}  // namespace talvo::net
