#pragma once
// The one web context of the program's window: its web and network processes and their memory rules.
#include <webkit2/webkit2.h>

namespace talvo::gtk {

// Made on first use; it lives as long as the program.
WebKitWebContext* application_web_context();

}  // namespace talvo::gtk
