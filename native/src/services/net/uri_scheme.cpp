/*
 * Reads the scheme of any absolute URI with GLib's GUri parser and lower-cases it; a parse failure
 * answers GLib's message.
 */
#include "services/net/uri_scheme.h"

#include <glib.h>

#include <algorithm>
#include <cctype>

namespace talvo::net {

Result<std::string> uri_scheme(std::string_view text) {
    const std::string input(text);
    GError* error = nullptr;
    GUri* uri = g_uri_parse(input.c_str(), G_URI_FLAGS_NONE, &error);
    if (!uri) {
        // The message is copied out before the GError is freed, and the scheme is copied into a
        // std::string before the GUri it belongs to is released.
        std::string message = error ? error->message : "not a URI";
        if (error) g_error_free(error);
        return fail(message);
    }
    std::string scheme = g_uri_get_scheme(uri);
    g_uri_unref(uri);
    std::ranges::transform(scheme, scheme.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme;
}

}  // namespace talvo::net
