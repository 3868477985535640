/*
 * Stores one install record per game as JSON in an installed-games folder under the data folder.
 * record_file names the file by the SHA-256 hex of the game id, so writing, reading and removing
 * all reach the same file. to_json and from_json convert between the record and its stored form,
 * and a write replaces the file as a whole.
 */
#include "download/games/install_record.h"

#include <fstream>
#include <sstream>

#include "download/sha256.h"
#include "os/posix/durable_file.h"

namespace talvo::download {

namespace {

namespace fs = std::filesystem;

fs::path record_file(const fs::path& app_data_dir, const std::string& game_id) {
    Sha256 digest;
    digest.update(game_id);
    // Any id, even one with slashes or "..", maps to 64 hex characters plus ".json", so the name
    // stays inside installed-games.
    return app_data_dir / "installed-games" / (digest.finish_hex() + ".json");
}

}  // namespace

Json InstallRecord::to_json() const {
    Json files_json = Json::array();
    for (const ManifestFile& file : files) files_json.push_back({{"path", file.path}, {"size", file.size}, {"sha256", file.sha256}});
    return {{"gameId", game_id}, {"installDir", install_dir.native()}, {"version", version}, {"files", std::move(files_json)}};
}

Result<InstallRecord> InstallRecord::from_json(const Json& document) {
    try {
        // at() and get() throw on a missing key or a wrong type. The catch turns that into a
        // damaged-record failure.
        InstallRecord record{document.at("gameId").get<std::string>(), document.at("installDir").get<std::string>(),
                             document.at("version").get<std::string>(), {}};
        for (const Json& file : document.at("files"))
            record.files.push_back({file.at("path").get<std::string>(), file.at("size").get<std::uint64_t>(), file.at("sha256").get<std::string>()});
        return record;
    } catch (const Json::exception& error) {
        return fail(std::string("The install record is damaged: ") + error.what());
    }
}

Result<void> write_install_record(const fs::path& app_data_dir, const InstallRecord& record) {
    fs::path file = record_file(app_data_dir, record.game_id);
    // The folder mode 0700 and the file mode 0600 keep the records private to the user.
    TRY_VOID(os::create_directories_with_mode(file.parent_path(), 0700));
    return os::replace_file_durably(file, record.to_json().dump(), 0600);
}

Result<std::optional<InstallRecord>> read_install_record(const fs::path& app_data_dir, const std::string& game_id) {
    fs::path file = record_file(app_data_dir, game_id);
    std::error_code error;
    // Only a missing entry means no record. Anything present is read, and an empty or unreadable
    // file then fails as not JSON.
    if (!fs::exists(fs::symlink_status(file, error))) return std::optional<InstallRecord>{};
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, bad text gives a discarded value instead of a throw.
    Json document = Json::parse(text.str(), nullptr, false);
    if (document.is_discarded()) return fail("The install record is damaged: not JSON");
    InstallRecord record = TRY(InstallRecord::from_json(document));
    // A record copied under another game's name does not count for this one.
    if (record.game_id != game_id) return std::optional<InstallRecord>{};
    return std::optional<InstallRecord>(std::move(record));
}

void remove_install_record(const fs::path& app_data_dir, const std::string& game_id) {
    std::error_code ignored;
    // Errors are ignored, so removing a record that does not exist does nothing.
    fs::remove(record_file(app_data_dir, game_id), ignored);
}

}  // namespace talvo::download
