#pragma once
// A download clock whose sleeps pass at once, so the minute of waits before the last automatic
// retry takes no time; or, frozen, one whose waits never end by themselves.
#include <atomic>
#include <chrono>
#include <thread>

#include "download/download_clock.h"

namespace talvo::testing {

class FakeDownloadClock final : public download::DownloadClock {
public:
    explicit FakeDownloadClock(bool frozen = false) : frozen_(frozen) {}

    std::chrono::steady_clock::time_point now() const override {
        return std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(elapsed_.load()));
    }
    void sleep_for(std::chrono::steady_clock::duration duration) override {
        if (frozen_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return;
        }
        elapsed_ += duration.count();
    }
    std::chrono::steady_clock::duration slept() const { return std::chrono::steady_clock::duration(elapsed_.load()); }

private:
    bool frozen_;
    std::atomic<std::chrono::steady_clock::rep> elapsed_{0};
};

}  // namespace talvo::testing
