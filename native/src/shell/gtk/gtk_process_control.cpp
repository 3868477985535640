/*
 * Restarts the program in place. It releases the application's well-known name on the session bus,
 * flushes logs, and replaces the process with the configured program and arguments. If the
 * replacement returns, the process is still running, so it asks for the name again.
 */
#include "shell/gtk/gtk_process_control.h"

#include <spdlog/spdlog.h>

namespace talvo::gtk {

namespace {

// RequestName flag: fail rather than wait in the queue.
constexpr guint32 do_not_queue = 4;

// Calls the bus daemon itself, waiting up to 5000 ms for a reply of type (u); a failure is logged
// and reported as false.
bool call_bus(GDBusConnection* bus, const char* method, GVariant* parameters) {
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                  "org.freedesktop.DBus", method, parameters, G_VARIANT_TYPE("(u)"),
                                                  G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, &error);
    if (!reply) {
        spdlog::warn("restart: {} failed: {}", method, error ? error->message : "unknown error");
        if (error) g_error_free(error);
        return false;
    }
    g_variant_unref(reply);
    return true;
}

}  // namespace

Result<void> GtkProcessControl::restart() {
    GApplication* application = application_();
    GDBusConnection* bus = application ? g_application_get_dbus_connection(application) : nullptr;
    const char* name = application ? g_application_get_application_id(application) : nullptr;
    // The name is released only when the application, its bus connection and its id are all
    // present; otherwise the restart goes ahead while still holding it.
    const bool released = bus && name && call_bus(bus, "ReleaseName", g_variant_new("(s)", name));
    // Flushing makes sure the release has left this process before the image is replaced.
    if (released) g_dbus_connection_flush_sync(bus, nullptr, nullptr);
    spdlog::info("restarting {}", program_.string());
    // Flushed so that no buffered log record is lost with the old process.
    spdlog::default_logger()->flush();
    auto outcome = os::replace_process(program_, arguments_);
    // Still running: take the name back so later launches keep reaching this process.
    if (released) call_bus(bus, "RequestName", g_variant_new("(su)", name, do_not_queue));
    return outcome;
}

}  // namespace talvo::gtk
