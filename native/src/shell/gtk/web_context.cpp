#include "shell/gtk/web_context.h"

namespace talvo::gtk {

namespace {

// WebKit lets its web process keep caches, decoded images and garbage until it holds a third of the
// machine's memory. The window shows one application page that never needs that much, so the limit is
// what the page needs: above a third of it the process drops its caches, above half it also collects
// garbage at once (WebKit's own fractions, checked every 30 s). Nothing visible is lost; what was
// dropped is redrawn from its source when it is shown again.
constexpr guint memory_limit_mb = 300;

}  // namespace

WebKitWebContext* application_web_context() {
    static WebKitWebContext* context = [] {
        WebKitMemoryPressureSettings* settings = webkit_memory_pressure_settings_new();
        webkit_memory_pressure_settings_set_memory_limit(settings, memory_limit_mb);
        // The network process takes its settings when it starts, which is after the first load.
        webkit_website_data_manager_set_memory_pressure_settings(settings);
        auto* made = WEBKIT_WEB_CONTEXT(g_object_new(WEBKIT_TYPE_WEB_CONTEXT, "memory-pressure-settings", settings, nullptr));
        webkit_memory_pressure_settings_free(settings);
        // One application page: no back-forward page cache, and small caches of resources the page no
        // longer uses (its own files are in the program already).
        webkit_web_context_set_cache_model(made, WEBKIT_CACHE_MODEL_DOCUMENT_BROWSER);
        return made;
    }();
    return context;
}

}  // namespace talvo::gtk
