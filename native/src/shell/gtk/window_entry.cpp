// The window module's entry, found by name when the program opens its window.
#include "shell/window_entry.h"

#include <span>
#include <type_traits>

#include "shell/gtk/window_app.h"

extern "C" __attribute__((visibility("default"))) int talvo_run_window(int argc, char** argv) {
    // Checked at compile time against the type the loader casts to.
    static_assert(std::is_same_v<decltype(&talvo_run_window), talvo::WindowEntry>);
    return talvo::gtk::run_window(std::span<char*>(argv, static_cast<std::size_t>(argc)));
}
