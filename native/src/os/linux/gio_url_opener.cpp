// The desktop's handlers through GIO: default applications by URI scheme, and the file manager's
// org.freedesktop.FileManager1 D-Bus interface.
#include <gio/gio.h>

#include "os/url_opener.h"

namespace talvo::os {

namespace {

// Owns the GError a GIO call fills in and frees it when the holder leaves scope; text() falls back
// to "unknown error" when no error was set.
struct ErrorHolder {
    GError* error = nullptr;
    ~ErrorHolder() {
        if (error) g_error_free(error);
    }
    std::string text() const { return error ? error->message : "unknown error"; }
};

Result<void> launch_default_for(const std::string& uri) {
    ErrorHolder failure;
    if (!g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &failure.error)) return fail(failure.text());
    return {};
}

std::string file_uri(const std::filesystem::path& path) {
    // g_filename_to_uri needs an absolute path; when it fails it returns null, which becomes an
    // empty string here.
    gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
    std::string text = uri ? uri : "";
    g_free(uri);
    return text;
}

// Asks the session bus's FileManager1 service to show the item in its folder. Any failure, whether
// no bus, no service, an error reply or no answer within 5000 ms, returns false so reveal can fall
// back.
bool show_in_file_manager(const std::string& uri) {
    ErrorHolder failure;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &failure.error);
    if (!bus) return false;
    const gchar* items[] = {uri.c_str(), nullptr};
    GVariant* reply = g_dbus_connection_call_sync(bus, "org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
                                                  "org.freedesktop.FileManager1", "ShowItems",
                                                  g_variant_new("(^ass)", items, ""), nullptr,
                                                  G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, &failure.error);
    // The bus reference from g_bus_get_sync is released here whatever the call answered.
    g_object_unref(bus);
    if (!reply) return false;
    g_variant_unref(reply);
    return true;
}

class GioUrlOpener final : public UrlOpener {
public:
    Result<void> open_url(const std::string& url) override { return launch_default_for(url); }

    Result<void> reveal(const std::filesystem::path& path) override {
        std::error_code error;
        const auto absolute = std::filesystem::absolute(path, error);
        // A path that cannot be made absolute, or that does not exist, fails before any desktop
        // call is made.
        if (error || !std::filesystem::exists(absolute, error))
            return fail("path does not exist: " + path.string());
        if (show_in_file_manager(file_uri(absolute))) return {};
        // Without a file manager service: open the folder that holds the item.
        const auto folder = std::filesystem::is_directory(absolute) ? absolute : absolute.parent_path();
        return launch_default_for(file_uri(folder));
    }
};

}  // namespace

std::shared_ptr<UrlOpener> make_system_url_opener() { return std::make_shared<GioUrlOpener>(); }

}  // namespace talvo::os
