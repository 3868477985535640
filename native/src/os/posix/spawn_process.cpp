/*
 * Starts a program with posix_spawnp, inheriting the environment, and wraps its pid in a
 * ChildProcess whose wait reaps it. An optional working directory is set through a file action
 * that the child applies before exec.
 */
#include "os/posix/spawn_process.h"

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace talvo::os {

namespace {

class ChildProcess final : public RunningProcess {
public:
    explicit ChildProcess(pid_t pid) : pid_(pid) {}

    void wait() override {
        int status = 0;
        // Retries only when a signal interrupts. Any other failure ends the wait, as
        // RunningProcess allows.
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
    }

private:
    pid_t pid_;
};

class SpawnActions {
public:
    SpawnActions() { posix_spawn_file_actions_init(&actions_); }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;
    posix_spawn_file_actions_t* get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
};

}  // namespace

Result<std::unique_ptr<RunningProcess>> spawn_process(const std::string& program, const std::vector<std::string>& arguments,
                                                      const std::optional<std::filesystem::path>& working_dir) {
    // Destroys the file actions on every return path, including the early failures.
    SpawnActions actions;
    if (working_dir) {
        if (int error = posix_spawn_file_actions_addchdir_np(actions.get(), working_dir->c_str()); error != 0)
            return fail(std::strerror(error));
    }
    std::vector<char*> argv;
    // posix_spawnp takes non-const pointers. These point into `arguments`, which outlives the
    // call.
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    // The argument list must end with a null pointer.
    argv.push_back(nullptr);
    pid_t pid = 0;
    // glibc reports a failed exec (missing file, no permission) as posix_spawn's own error.
    if (int error = posix_spawnp(&pid, program.c_str(), actions.get(), nullptr, argv.data(), environ); error != 0)
        return fail(std::strerror(error));
    return std::unique_ptr<RunningProcess>(std::make_unique<ChildProcess>(pid));
}

}  // namespace talvo::os
