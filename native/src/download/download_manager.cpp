#include "download/download_manager.h"

namespace talvo {

download::DownloadControlPtr DownloadManager::register_download(const std::string& game_id) {
    auto control = std::make_shared<download::DownloadControl>();
    std::lock_guard lock(mutex_);
    controls_.insert_or_assign(game_id, control);
    return control;
}

void DownloadManager::remove(const std::string& game_id) {
    std::lock_guard lock(mutex_);
    controls_.erase(game_id);
}

void DownloadManager::control(const std::string& game_id, download::ControlState state) {
    std::lock_guard lock(mutex_);
    if (auto it = controls_.find(game_id); it != controls_.end()) it->second->store(state);
}

}  // namespace talvo
