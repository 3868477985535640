#pragma once
// Lets WebKitWebDriver drive the real window in end-to-end tests. Only with --automation on the
// command line; the program then runs as an independent instance.
#include <functional>
#include <span>

#include <webkit2/webkit2.h>

namespace talvo::gtk {

bool automation_requested(std::span<char*> arguments);

// Allows automation on the default web context and answers the driver's request for a browsing
// context with the main window's view.
void enable_automation(std::function<WebKitWebView*()> main_view);

}  // namespace talvo::gtk
