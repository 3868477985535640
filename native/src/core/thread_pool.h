#pragma once
// The shared asynchronous runtime: runs async commands off the main thread. A worker is added
// whenever every worker is busy, so a long download or a request that never answers cannot starve
// the others; idle workers beyond the base count retire after a while.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace talvo {

class ThreadPool {
public:
    explicit ThreadPool(std::size_t base_workers = 2);
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    void post(std::function<void()> task);
    // Blocks until the queue is empty and no task is running.
    void wait_idle();

private:
    void spawn_worker();
    void work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> queue_;
    std::vector<std::thread> workers_;
    std::size_t base_workers_;
    std::size_t idle_workers_ = 0;
    std::size_t live_workers_ = 0;
    std::size_t running_ = 0;
    bool stopping_ = false;
};

}  // namespace talvo
