#pragma once
// Crash tests: run a piece of work in a forked child and kill it with SIGKILL at a chosen moment,
// the way a power cut or the OOM killer stops the program, with nothing of its own running after.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <stdexcept>
#include <thread>

namespace talvo::testing {

// Answers true when the kill landed while `work` ran, false when the child had finished first.
inline bool kill_after(const std::function<void()>& work, std::chrono::microseconds delay) {
    pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("fork");
    if (child == 0) {
        work();
        ::_exit(0);
    }
    std::this_thread::sleep_for(delay);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// How long `work` takes in a child of its own, so kill points can be spread over all of it.
inline std::chrono::microseconds duration_in_child(const std::function<void()>& work) {
    auto start = std::chrono::steady_clock::now();
    pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("fork");
    if (child == 0) {
        work();
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
}

}  // namespace talvo::testing
