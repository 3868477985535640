#pragma once
// Hands work to the GTK main loop; the only way other threads touch GTK or the web view.
#include <functional>

namespace talvo::gtk {

void run_on_main_thread(std::function<void()> work);

}  // namespace talvo::gtk
