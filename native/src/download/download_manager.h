#pragma once
// The table of running downloads, shared by every download command: game id → control cell.
// An entry lives while `download_game` runs for that game; `control_download` reaches it here.
#include <mutex>
#include <string>
#include <unordered_map>

#include "download/download_control.h"

namespace talvo {

class DownloadManager {
public:
    // Inserts a new Running cell under the game id, replacing any entry already there (the replaced
    // cell stays with whichever download still holds it).
    download::DownloadControlPtr register_download(const std::string& game_id);
    void remove(const std::string& game_id);
    // Stores the state into the game's cell; a game without a running download is left alone.
    void control(const std::string& game_id, download::ControlState state);

private:
    std::mutex mutex_;
    std::unordered_map<std::string, download::DownloadControlPtr> controls_;
};

}  // namespace talvo
