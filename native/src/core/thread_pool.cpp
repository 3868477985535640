/*
 * Workers wait on one mutex-guarded deque. post adds a worker when queued tasks outnumber waiting
 * workers. A worker that waits 30 seconds without work exits while more than the base count are
 * alive. The last task to finish wakes wait_idle. The destructor lets workers drain the queue
 * before they exit.
 */
#include "core/thread_pool.h"

#include <chrono>

namespace talvo {

ThreadPool::ThreadPool(std::size_t base_workers) : base_workers_(base_workers) {
    std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < base_workers_; ++i) spawn_worker();
}

ThreadPool::~ThreadPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& worker : workers_)
        if (worker.joinable()) worker.join();
}

void ThreadPool::spawn_worker() {
    ++live_workers_;
    workers_.emplace_back([this] { work(); });
}

void ThreadPool::post(std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(task));
        // Example: both base workers are busy, so the idle count is 0, and one task is queued; 0 <
        // 1, so a third worker starts. A notified worker counts as idle until it retakes the lock,
        // so two quick posts to one idle worker still add one worker.
        if (idle_workers_ < queue_.size()) spawn_worker();
    }
    wake_.notify_one();
}

void ThreadPool::wait_idle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && running_ == 0; });
}

void ThreadPool::work() {
    using namespace std::chrono_literals;
    std::unique_lock lock(mutex_);
    for (;;) {
        ++idle_workers_;
        bool woke = wake_.wait_for(lock, 30s, [this] { return stopping_ || !queue_.empty(); });
        --idle_workers_;
        // Stopping exits only once the queue is empty, so tasks posted before destruction still
        // run.
        if (stopping_ && queue_.empty()) {
            --live_workers_;
            return;
        }
        if (!woke) {
            if (live_workers_ > base_workers_) {
                // Retire; the finished thread is joined when the pool goes.
                --live_workers_;
                return;
            }
            continue;
        }
        auto task = std::move(queue_.front());
        queue_.pop_front();
        ++running_;
        // The task runs unlocked so that it can itself call post.
        lock.unlock();
        task();
        lock.lock();
        --running_;
        if (queue_.empty() && running_ == 0) idle_.notify_all();
    }
}

}  // namespace talvo
