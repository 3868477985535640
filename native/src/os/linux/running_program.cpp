/*
 * Works out how the current process was started: its executable (from /proc/self/exe), its
 * arguments, and, when the AppImage runtime named an image, whether this executable really comes
 * from that image. The image is confirmed by matching the mount that holds the executable in
 * /proc/self/mountinfo, or by the paths the program was started as. replace_process runs another
 * program in place of this one.
 */
#include "os/running_program.h"

#include <linux/close_range.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <cstdlib>
#include <cstring>

namespace talvo::os {

namespace {

namespace fs = std::filesystem;

// mountinfo escapes space, tab, newline and backslash as three octal digits.
std::string unescape(std::string_view field) {
    std::string text;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // A backslash is decoded only when three octal digits follow it: "\040" becomes 0*64+4*8+0
        // = 32, a space. Anything else, such as a trailing backslash, is copied unchanged.
        if (field[i] == '\\' && i + 3 < field.size()) {
            auto octal = field.substr(i + 1, 3);
            if (octal.size() == 3 && octal.find_first_not_of("01234567") == std::string_view::npos) {
                text += static_cast<char>((octal[0] - '0') * 64 + (octal[1] - '0') * 8 + (octal[2] - '0'));
                i += 3;
                continue;
            }
        }
        text += field[i];
    }
    return text;
}

std::vector<std::string_view> split(std::string_view line, char separator) {
    std::vector<std::string_view> parts;
    // Using start <= size keeps a trailing empty part: "a\n" splits into "a" and "", and an empty
    // line gives a single empty part.
    for (std::size_t start = 0; start <= line.size();) {
        std::size_t end = line.find(separator, start);
        if (end == std::string_view::npos) end = line.size();
        parts.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// The source of the mount with the longest mount point that holds `path`.
std::optional<fs::path> mount_source_of(const fs::path& path, std::string_view mountinfo) {
    std::optional<fs::path> source;
    std::size_t longest = 0;
    for (std::string_view line : split(mountinfo, '\n')) {
        // id parent major:minor root mount-point options [optional fields…] - type source super-options
        std::vector<std::string_view> fields = split(line, ' ');
        auto dash = std::find(fields.begin(), fields.end(), "-");
        // Lines with no "-" separator, or without both a type and a source after it, are skipped;
        // this includes the final empty line.
        if (fields.size() < 5 || dash == fields.end() || fields.end() - dash < 3) continue;
        const fs::path mount_point = unescape(fields[4]);
        // Paths are compared component by component: the mount point /mnt/a holds /mnt/a/b but not
        // /mnt/ab, and "/" holds every absolute path.
        auto [end, ignored] = std::mismatch(mount_point.begin(), mount_point.end(), path.begin(), path.end());
        const std::size_t length = mount_point.native().size();
        // Because the test is >= rather than >, a later line with an equally long mount point
        // replaces the earlier source.
        if (end == mount_point.end() && length >= longest) {
            longest = length;
            source = fs::path(unescape(*(dash + 2)));
        }
    }
    return source;
}

// fs::equivalent compares the files themselves, so different spellings of one file match; empty
// paths and any error count as different.
bool same_file(const fs::path& a, const fs::path& b) {
    std::error_code error;
    return !a.empty() && !b.empty() && fs::equivalent(a, b, error) && !error;
}

// A file that cannot be read gives empty text, in which no mount is found.
std::string read_text(const char* path) {
    std::ifstream input(path);
    return {std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
}

}  // namespace

bool runs_from_image(const fs::path& image, const fs::path& executable, std::string_view mountinfo,
                     const std::vector<fs::path>& started_as) {
    // The image counts if the mount holding the executable comes from the image file, or if any of
    // the paths the program was started as names it.
    if (auto source = mount_source_of(executable, mountinfo); source && same_file(*source, image)) return true;
    return std::ranges::any_of(started_as, [&](const fs::path& path) { return same_file(path, image); });
}

RunningProgram running_program(std::span<char*> argv) {
    RunningProgram program;
    std::error_code error;
    // /proc/self/exe gives the resolved executable; argv[0] made absolute is used only when
    // reading that link fails.
    program.executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error && !argv.empty()) program.executable = std::filesystem::absolute(argv[0], error);
    // The AppImage runtime names the image file it mounted, and how it was started (ARGV0).
    if (const char* image = std::getenv("APPIMAGE"); image && *image && std::filesystem::is_regular_file(image, error)) {
        std::vector<fs::path> started_as;
        if (const char* argv0 = std::getenv("ARGV0"); argv0 && *argv0) started_as.emplace_back(argv0);
        if (!argv.empty() && argv[0]) started_as.emplace_back(argv[0]);
        if (runs_from_image(image, program.executable, read_text("/proc/self/mountinfo"), started_as))
            program.appimage = fs::path(image);
    }
    // argv[0] is left out: arguments holds only what follows the program name.
    for (std::size_t i = 1; i < argv.size(); ++i) program.arguments.emplace_back(argv[i]);
    return program;
}

Result<void> replace_process(const std::filesystem::path& program, const std::vector<std::string>& arguments) {
    // The strings stay in owned while execv runs; argv points into them, with the program path
    // first and a terminating null.
    std::vector<std::string> owned;
    owned.push_back(program.string());
    owned.insert(owned.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : owned) argv.push_back(argument.data());
    argv.push_back(nullptr);
    // Log files, sockets and pipes of this image must not leak into the next one.
    close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
    // Descriptors from 3 up are marked close-on-exec rather than closed, so they remain usable
    // here if execv fails. execv returns only on failure, leaving the cause in errno.
    execv(program.c_str(), argv.data());
    return fail("cannot restart " + program.string() + ": " + std::strerror(errno));
}

}  // namespace talvo::os
