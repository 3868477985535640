#pragma once
// The time source of a download's waits (the pauses before an automatic retry), so that tests can
// let minutes pass at once.
#include <chrono>
#include <memory>

namespace talvo::download {

class DownloadClock {
public:
    virtual ~DownloadClock() = default;
    virtual std::chrono::steady_clock::time_point now() const = 0;
    virtual void sleep_for(std::chrono::steady_clock::duration duration) = 0;
};

std::shared_ptr<DownloadClock> system_download_clock();

}  // namespace talvo::download
