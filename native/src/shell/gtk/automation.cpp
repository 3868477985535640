/*
 * Allows WebDriver automation on the application's web context. For each session the driver
 * starts, it gives the application's name and version and answers the driver's request for a web
 * view with whatever the stored provider returns.
 */
#include "shell/gtk/automation.h"

#include "config/app_config.h"
#include "shell/gtk/web_context.h"

namespace talvo::gtk {

void enable_automation(std::function<WebKitWebView*()> main_view) {
    WebKitWebContext* context = application_web_context();
    webkit_web_context_set_automation_allowed(context, TRUE);
    // The provider goes on the heap so that every later session's create-web-view handler can
    // reach it through the same data pointer, long after this call has returned.
    auto* provider = new std::function<WebKitWebView*()>(std::move(main_view));
    g_signal_connect(context, "automation-started",
                     G_CALLBACK(+[](WebKitWebContext*, WebKitAutomationSession* session, gpointer data) {
                         const AppConfig& config = AppConfig::current();
                         WebKitApplicationInfo* info = webkit_application_info_new();
                         webkit_application_info_set_name(info, config.binary_name.c_str());
                         webkit_application_info_set_version(info, 0, 1, 5);
                         webkit_automation_session_set_application_info(session, info);
                         // The session has been handed the info, so this reference is dropped.
                         webkit_application_info_unref(info);
                         g_signal_connect(session, "create-web-view",
                                          G_CALLBACK(+[](WebKitAutomationSession*, gpointer provider_data) -> WebKitWebView* {
                                              return (*static_cast<std::function<WebKitWebView*()>*>(provider_data))();
                                          }),
                                          data);
                     }),
                     provider);
}

}  // namespace talvo::gtk
