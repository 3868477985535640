#pragma once
// Lets WebKitWebDriver drive the real window in end-to-end tests. Only with --automation on the
// command line; the program then runs as an independent instance.
#include <functional>

#include <webkit2/webkit2.h>

#include "shell/automation_flag.h"

namespace talvo::gtk {

// Allows automation on the default web context and answers the driver's request for a browsing
// context with the main window's view.
void enable_automation(std::function<WebKitWebView*()> main_view);

}  // namespace talvo::gtk
