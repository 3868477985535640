#include "os/running_program.h"

#include <linux/close_range.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace talvo::os {

RunningProgram running_program(std::span<char*> argv) {
    RunningProgram program;
    std::error_code error;
    program.executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error && !argv.empty()) program.executable = std::filesystem::absolute(argv[0], error);
    // The AppImage runtime names the image file it mounted.
    if (const char* image = std::getenv("APPIMAGE"); image && *image && std::filesystem::is_regular_file(image, error))
        program.appimage = std::filesystem::path(image);
    for (std::size_t i = 1; i < argv.size(); ++i) program.arguments.emplace_back(argv[i]);
    return program;
}

Result<void> replace_process(const std::filesystem::path& program, const std::vector<std::string>& arguments) {
    std::vector<std::string> owned;
    owned.push_back(program.string());
    owned.insert(owned.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : owned) argv.push_back(argument.data());
    argv.push_back(nullptr);
    // Log files, sockets and pipes of this image must not leak into the next one.
    close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
    execv(program.c_str(), argv.data());
    return fail("cannot restart " + program.string() + ": " + std::strerror(errno));
}

}  // namespace talvo::os
