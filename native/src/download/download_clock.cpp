/*
 * Supplies the real steady clock and thread sleep as a DownloadClock. Each call makes a new
 * instance, and the manager uses one unless another clock is set.
 */
#include "download/download_clock.h"

#include <thread>

namespace talvo::download {

namespace {

class SystemClock final : public DownloadClock {
public:
    std::chrono::steady_clock::time_point now() const override { return std::chrono::steady_clock::now(); }
    void sleep_for(std::chrono::steady_clock::duration duration) override { std::this_thread::sleep_for(duration); }
};

}  // namespace

std::shared_ptr<DownloadClock> system_download_clock() { return std::make_shared<SystemClock>(); }

}  // namespace talvo::download
