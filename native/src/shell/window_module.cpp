#include "shell/window_module.h"

#include <dlfcn.h>

#include <iostream>
#include <system_error>

#include "shell/window_entry.h"

namespace talvo {

std::filesystem::path window_module_path() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return program.parent_path() / window_module_name;
}

int run_window_module(std::span<char*> arguments) {
    const std::filesystem::path module = window_module_path();
    if (module.empty()) {
        std::cerr << "oru-desk: cannot start: the program cannot find its own file to load the window\n";
        return 1;
    }
    // Bound at once, so a module that does not fit this program fails here rather than mid-run. The
    // handle is never closed: the window runs until the process ends.
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::cerr << "oru-desk: cannot start: cannot load the window (" << dlerror() << ")\n";
        return 1;
    }
    auto* run = reinterpret_cast<WindowEntry>(dlsym(handle, window_entry_symbol));
    if (!run) {
        std::cerr << "oru-desk: cannot start: " << module.string() << " has no window entry\n";
        return 1;
    }
    return run(static_cast<int>(arguments.size()), arguments.data());
}

}  // namespace talvo
