#pragma once
// Creates the window's web view: the embedded UI behind its own URI scheme, the bridge scripts,
// the command handler, and a navigation policy that keeps the window on the application's pages.
#include <string>

#include <webkit2/webkit2.h>

#include "bridge/dispatcher.h"
#include "shell/gtk/page_connection.h"
#include "shell/navigation_policy.h"

namespace talvo::gtk {

// Pages of the embedded UI live at talvo-app://localhost/.
inline constexpr const char* app_scheme = "talvo-app";
inline constexpr const char* app_origin = "talvo-app://localhost";

struct WebViewSetup {
    Dispatcher& dispatcher;
    PageConnection& page;
    std::string start_url;  // the embedded page, or the development server
    NavigationPolicy navigation;
    bool controlled_by_automation = false;
    bool compositing = true;  // composite the page's layers with GL (see shell/compositing_policy.h)
};

WebKitWebView* create_web_view(WebViewSetup setup);

}  // namespace talvo::gtk
