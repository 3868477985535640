#include "wallet/random_bytes.h"

#include <sys/random.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <openssl/err.h>
#include <openssl/rand.h>

namespace talvo::wallet {

Result<void> fill_secure_random(std::span<std::uint8_t> out) {
    if (RAND_bytes(out.data(), static_cast<int>(out.size())) != 1) {
        char text[256];
        ERR_error_string_n(ERR_get_error(), text, sizeof text);
        return fail(text);
    }
    return {};
}

Result<void> fill_os_random(std::span<std::uint8_t> out) {
    // getentropy exists on Linux and macOS alike; it hands out at most 256 bytes per call.
    for (std::size_t filled = 0; filled < out.size();) {
        std::size_t chunk = std::min<std::size_t>(256, out.size() - filled);
        if (getentropy(out.data() + filled, chunk) != 0) return fail(std::strerror(errno));
        filled += chunk;
    }
    return {};
}

}  // namespace talvo::wallet
