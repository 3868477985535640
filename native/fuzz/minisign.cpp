// minisign texts as an update server or a build setting may hold them. Each input is tried as a
// signature file over a fixed update (checked with a fixed key, so signatures from the corpus get
// past the key id to both Ed25519 checks), as a configured public key and as a trusted comment.
// Only the untouched corpus signatures may verify.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "services/net/base64.h"
#include "services/updater/minisign.h"

using namespace talvo;

namespace {

constexpr std::string_view public_key = "RWSX91yHFKvV1gwRlhrILwmjtpQJ8psoljhBQil+hknor0Lc8iDwF1RQ";
constexpr std::string_view signed_update = "talvo fuzz update\n";

std::filesystem::path update_file;

void remove_update() {
    std::error_code ignored;
    std::filesystem::remove(update_file, ignored);
}

const std::filesystem::path& update_path() {
    if (!update_file.empty()) return update_file;
    std::string pattern = (std::filesystem::temp_directory_path() / "talvo-fuzz-update-XXXXXX").string();
    int fd = ::mkstemp(pattern.data());
    if (fd < 0) std::abort();
    if (::write(fd, signed_update.data(), signed_update.size()) != static_cast<ssize_t>(signed_update.size())) std::abort();
    ::close(fd);
    update_file = pattern;
    std::atexit(remove_update);
    return update_file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto key = updater::MinisignKey::parse(public_key);
    if (!key) std::abort();
    std::string_view text(reinterpret_cast<const char*>(data), size);

    auto comment = updater::verify_file_signature(*key, net::base64_encode(text), update_path());
    if (comment && updater::trusted_comment_field(*comment, "version") != "0.1.6") __builtin_trap();

    auto configured = updater::MinisignKey::parse(text);
    if (configured) (void)updater::verify_file_signature(*configured, net::base64_encode(text), update_path());
    (void)updater::trusted_comment_field(text, "version");
    return 0;
}
