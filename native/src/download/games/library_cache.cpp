/*
 * Reads and writes the library cache as one JSON object in library-cache.json under the data
 * folder. Reading turns every failure into null. Writing checks the value and its size before
 * replacing the file.
 */
#include "download/games/library_cache.h"

#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "os/posix/durable_file.h"

namespace talvo::download {

namespace fs = std::filesystem;

fs::path library_cache_file(const fs::path& app_data_dir) { return app_data_dir / "library-cache.json"; }

Json read_library_cache(const fs::path& file) {
    std::ifstream input(file, std::ios::binary);
    if (!input) return nullptr;
    std::stringstream bytes;
    bytes << input.rdbuf();
    Json cache = Json::parse(bytes.str(), nullptr, false);
    // Valid JSON that is not an object, such as an array, counts as no cache.
    return cache.is_object() ? cache : Json(nullptr);
}

Result<void> write_library_cache(const fs::path& file, const Json& cache) {
    if (cache.is_null()) {
        std::error_code error;
        fs::remove(file, error);
        if (error) return fail(error.message());
        return {};
    }
    if (!cache.is_object()) return fail("The library cache must be a JSON object.");
    std::string bytes = cache.dump();
    // The limit applies to the compact dump, so a 9 MiB object is refused before any folder or
    // file is touched.
    if (bytes.size() > max_library_cache_bytes) return fail("The library cache is too large.");
    TRY_VOID(os::create_directories_with_mode(file.parent_path(), 0700));
    return os::replace_file_durably(file, bytes, 0600);
}

}  // namespace talvo::download
