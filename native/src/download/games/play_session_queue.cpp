/*
 * Keeps unsent play sessions in pending.json as a sessions array whose items carry playerId,
 * gameId, startedAt and seconds. add, pending and remove each take the folder lock, read the whole
 * file and work on the list in memory. Changes are written back whole while the lock is still
 * held, so two callers never interleave a read and a write. Entries are matched by player, game
 * and start time.
 */
#include "download/games/play_session_queue.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>

#include <spdlog/spdlog.h>

#include "os/posix/durable_file.h"
#include "os/posix/folder_lock.h"

namespace talvo::download {

namespace fs = std::filesystem;

namespace {

constexpr mode_t private_directory_mode = 0700;
constexpr mode_t private_file_mode = 0600;

struct QueuedSession {
    std::string player_id;
    PlaySession session;
};

std::vector<QueuedSession> parse(const Json& document) {
    std::vector<QueuedSession> sessions;
    // A document of the wrong shape reads as an empty queue, and the next write replaces it.
    if (!document.is_object() || !document.contains("sessions") || !document["sessions"].is_array()) return sessions;
    for (const Json& item : document["sessions"]) {
        if (!item.is_object()) continue;
        const Json& player = item.value("playerId", Json());
        const Json& game = item.value("gameId", Json());
        const Json& started = item.value("startedAt", Json());
        const Json& seconds = item.value("seconds", Json());
        // An item with a missing or mistyped field, such as a negative or fractional startedAt, is
        // skipped alone, so the remaining entries are kept.
        if (!player.is_string() || !game.is_string() || !started.is_number_unsigned() || !seconds.is_number_unsigned()) continue;
        sessions.push_back({player.get<std::string>(), {game.get<std::string>(), started.get<std::uint64_t>(), seconds.get<std::uint64_t>()}});
    }
    return sessions;
}

// An unreadable file is kept aside for a person to look at, never silently dropped.
void set_aside(const fs::path& file) {
    // The suffix is whole seconds since the epoch, for example pending.json.unreadable-5000.
    auto stamp = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    fs::path aside = file;
    aside += ".unreadable-" + std::to_string(stamp);
    std::error_code error;
    // A failed rename is ignored. The warning is logged either way, and the caller reads the queue
    // as empty.
    fs::rename(file, aside, error);
    spdlog::warn("[play] unreadable play-session queue kept as {}", aside.string());
}

Result<std::vector<QueuedSession>> read_queue(const fs::path& file) {
    std::error_code error;
    // A missing file is an empty queue. A file that exists but cannot be opened is an error, so
    // add fails instead of overwriting its sessions.
    if (!fs::exists(file, error)) return std::vector<QueuedSession>{};
    std::ifstream input(file, std::ios::binary);
    if (!input) return fail("Cannot read " + file.string());
    std::stringstream bytes;
    bytes << input.rdbuf();
    Json document = Json::parse(bytes.str(), nullptr, false);
    // Text that is not JSON is moved aside and the queue reads as empty, so the next add starts a
    // fresh file.
    if (document.is_discarded()) {
        set_aside(file);
        return std::vector<QueuedSession>{};
    }
    return parse(document);
}

Result<void> write_queue(const fs::path& file, const std::vector<QueuedSession>& sessions) {
    Json list = Json::array();
    for (const QueuedSession& queued : sessions) {
        Json item = queued.session.to_json();
        item["playerId"] = queued.player_id;
        list.push_back(std::move(item));
    }
    // The whole list goes out in one replacement with mode 0600.
    return os::replace_file_durably(file, Json{{"sessions", std::move(list)}}.dump(), private_file_mode);
}

bool same_session(const QueuedSession& queued, std::string_view player_id, std::string_view game_id, std::uint64_t started_at) {
    return queued.player_id == player_id && queued.session.game_id == game_id && queued.session.started_at == started_at;
}

}  // namespace

Result<void> PlaySessionQueue::add(std::string_view player_id, const PlaySession& session) {
    // The folder must exist before a lock can be taken in it. Of the three methods, only add
    // creates it.
    TRY_VOID(os::create_directories_with_mode(folder_, private_directory_mode));
    os::FolderLock lock = TRY(os::FolderLock::take(folder_));
    std::vector<QueuedSession> sessions = TRY(read_queue(file()));
    // A session already queued with this player, game and start time is left alone, so calling add
    // twice stores one entry.
    if (std::ranges::any_of(sessions, [&](const QueuedSession& q) { return same_session(q, player_id, session.game_id, session.started_at); }))
        return {};
    sessions.push_back({std::string(player_id), session});
    return write_queue(file(), sessions);
}

Result<std::vector<PlaySession>> PlaySessionQueue::pending(std::string_view player_id) const {
    std::error_code error;
    // With no folder nothing was ever queued, so neither a lock nor the file is needed.
    if (!fs::is_directory(folder_, error)) return std::vector<PlaySession>{};
    os::FolderLock lock = TRY(os::FolderLock::take(folder_));
    std::vector<QueuedSession> sessions = TRY(read_queue(file()));
    std::vector<PlaySession> theirs;
    for (QueuedSession& queued : sessions)
        if (queued.player_id == player_id) theirs.push_back(std::move(queued.session));
    // stable_sort keeps queue order among equal starts. For example, starts 300, 100, 100 come out
    // as 100, 100, 300, with the two 100s in their queued order.
    std::ranges::stable_sort(theirs, {}, &PlaySession::started_at);
    return theirs;
}

Result<void> PlaySessionQueue::remove(std::string_view player_id, std::string_view game_id, std::uint64_t started_at) {
    std::error_code error;
    if (!fs::is_directory(folder_, error)) return {};
    os::FolderLock lock = TRY(os::FolderLock::take(folder_));
    std::vector<QueuedSession> sessions = TRY(read_queue(file()));
    // remove_if moves the matches to the tail and returns that tail. An empty tail means no match,
    // and the file is not rewritten.
    auto removed = std::ranges::remove_if(sessions, [&](const QueuedSession& q) { return same_session(q, player_id, game_id, started_at); });
    if (removed.empty()) return {};
    sessions.erase(removed.begin(), removed.end());
    return write_queue(file(), sessions);
}

// Every caller with the same data folder gets the same play-sessions folder, so all of them share
// one file and one lock.
PlaySessionQueue play_session_queue_in(const fs::path& app_data_dir) { return PlaySessionQueue(app_data_dir / "play-sessions"); }

}  // namespace talvo::download
