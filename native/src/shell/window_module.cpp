#include "shell/window_module.h"

#include <dlfcn.h>

#include <iostream>
#include <system_error>

#include "shell/window_entry.h"

namespace talvo {

namespace {

int cannot_start(const std::string& reason) {
    std::cerr << "oru-desk: cannot start: " << reason << '\n';
    return 1;
}

}  // namespace

std::vector<std::filesystem::path> window_module_candidates(const std::filesystem::path& program) {
    const std::filesystem::path folder = program.parent_path();
    return {folder / window_module_name, folder / ".." / "lib" / "talvo-games-and-clubs" / window_module_name};
}

int run_window_module(std::span<char*> arguments) {
    std::error_code error;
    // The program's own file with every link resolved, wherever it was started from.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return cannot_start("the program cannot find its own file: " + error.message());
    const auto candidates = window_module_candidates(program);
    std::filesystem::path module;
    for (const auto& candidate : candidates)
        if (std::filesystem::is_regular_file(candidate, error)) {
            module = candidate;
            break;
        }
    if (module.empty())
        return cannot_start(std::string("the window module ") + window_module_name + " is missing: looked for " +
                            candidates[0].string() + " and " + candidates[1].lexically_normal().string());
    // Bound at once, so a module that does not fit this program fails here rather than mid-run. The
    // handle stays open: the window runs until the process ends.
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return cannot_start(std::string("cannot load the window: ") + dlerror());
    auto run = reinterpret_cast<WindowEntry>(dlsym(handle, window_entry_symbol));
    if (!run) return cannot_start(module.string() + " has no window entry");
    return run(static_cast<int>(arguments.size()), arguments.data());
}

}  // namespace talvo
