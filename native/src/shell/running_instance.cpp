#include "shell/running_instance.h"

#include <gio/gio.h>

#include <exception>
#include <string>
#include <utility>

#include "config/app_config.h"
#include "shell/automation_flag.h"

namespace talvo {

namespace {

bool name_has_owner(GDBusConnection* bus, const char* name) {
    GVariant* reply = g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                  "org.freedesktop.DBus", "NameHasOwner", g_variant_new("(s)", name),
                                                  G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
    if (!reply) return false;
    gboolean owned = FALSE;
    g_variant_get(reply, "(b)", &owned);
    g_variant_unref(reply);
    return owned;
}

// A plain GApplication that adds what GTK's application adds to a launch's platform data: the startup
// notification identity, which lets the running window come to the front when the desktop asks.
struct HandOver {
    GApplication parent;
};
struct HandOverClass {
    GApplicationClass parent_class;
};
G_DEFINE_TYPE(HandOver, hand_over, G_TYPE_APPLICATION)

void hand_over_add_platform_data(GApplication* app, GVariantBuilder* builder) {
    G_APPLICATION_CLASS(hand_over_parent_class)->add_platform_data(app, builder);
    for (const auto& [variable, key] : {std::pair{"DESKTOP_STARTUP_ID", "desktop-startup-id"},
                                        std::pair{"XDG_ACTIVATION_TOKEN", "activation-token"}}) {
        const char* value = g_getenv(variable);
        if (value && g_utf8_validate(value, -1, nullptr))
            g_variant_builder_add(builder, "{sv}", key, g_variant_new_string(value));
    }
}

void hand_over_class_init(HandOverClass* type) {
    G_APPLICATION_CLASS(type)->add_platform_data = hand_over_add_platform_data;
}
void hand_over_init(HandOver*) {}

}  // namespace

std::optional<int> hand_over_to_running_instance(std::span<char*> arguments) {
    // A window driven by a test driver is an instance of its own (its application is non-unique).
    if (automation_requested(arguments)) return std::nullopt;
    std::string identifier;
    try {
        identifier = AppConfig::current().identifier;
    } catch (const std::exception&) {
        return std::nullopt;  // the window reports an unusable configuration
    }
    if (!g_application_id_is_valid(identifier.c_str())) return std::nullopt;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (!bus) return std::nullopt;
    const bool running = name_has_owner(bus, identifier.c_str());
    g_object_unref(bus);
    if (!running) return std::nullopt;

    // The same application identity and flags as the window's, so the running one cannot tell this
    // launch from one that loaded the window.
    auto* app = G_APPLICATION(g_object_new(hand_over_get_type(), "application-id", identifier.c_str(), "flags",
                                           G_APPLICATION_HANDLES_COMMAND_LINE, nullptr));
    std::optional<int> status;
    // The running program may have quit since the question above: then this launch is the first and
    // opens the window itself (the name is given back when `app` goes).
    if (g_application_register(app, nullptr, nullptr) && g_application_get_is_remote(app))
        status = g_application_run(app, static_cast<int>(arguments.size()), arguments.data());
    g_object_unref(app);
    return status;
}

}  // namespace talvo
