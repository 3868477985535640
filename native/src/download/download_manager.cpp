/*
 * Keeps the table of running downloads' control cells and the settings every download shares. Each
 * method takes the one mutex, so commands on other threads may register, control and remove
 * entries while downloads run.
 */
#include "download/download_manager.h"

namespace talvo {

download::DownloadControlPtr DownloadManager::register_download(const std::string& game_id) {
    auto control = std::make_shared<download::DownloadControl>();
    std::lock_guard lock(mutex_);
    // A second registration for the same game replaces the entry; the older cell lives on with
    // whoever still holds its pointer.
    controls_.insert_or_assign(game_id, control);
    return control;
}

void DownloadManager::remove(const std::string& game_id) {
    std::lock_guard lock(mutex_);
    controls_.erase(game_id);
}

void DownloadManager::control(const std::string& game_id, download::ControlState state) {
    std::lock_guard lock(mutex_);
    // The state is stored while the lock is held, so the entry cannot be erased between the lookup
    // and the store.
    if (auto it = controls_.find(game_id); it != controls_.end()) it->second->store(state);
}

void DownloadManager::retry_now(const std::string& game_id) {
    std::lock_guard lock(mutex_);
    if (auto it = controls_.find(game_id); it != controls_.end()) it->second->request_retry_now();
}

bool DownloadManager::is_downloading(const std::string& game_id) {
    std::lock_guard lock(mutex_);
    return controls_.contains(game_id);
}

std::vector<std::chrono::seconds> DownloadManager::retry_delays() const {
    std::lock_guard lock(mutex_);
    // Returns a copy taken under the lock, so a later set_retry_delays does not change delays a
    // download is already using.
    return retry_delays_;
}

void DownloadManager::set_retry_delays(std::vector<std::chrono::seconds> delays) {
    std::lock_guard lock(mutex_);
    retry_delays_ = std::move(delays);
}

std::shared_ptr<download::DownloadClock> DownloadManager::clock() const {
    std::lock_guard lock(mutex_);
    // Hands out shared ownership, so a clock replaced by set_clock stays alive for downloads still
    // holding it.
    return clock_;
}

void DownloadManager::set_clock(std::shared_ptr<download::DownloadClock> clock) {
    std::lock_guard lock(mutex_);
    clock_ = std::move(clock);
}

}  // namespace talvo
