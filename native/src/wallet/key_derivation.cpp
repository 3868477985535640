#include "wallet/key_derivation.h"

#include <argon2.h>

namespace talvo::wallet {

Result<SecureBytes> derive_key(std::span<const std::uint8_t> password, std::span<const std::uint8_t> salt) {
    const Argon2Parameters& p = key_file_argon2;
    SecureBytes key(p.key_length);
    // libargon2 wipes its own working memory before it returns.
    int status = argon2id_hash_raw(p.passes, p.memory_kib, p.lanes, password.data(), password.size(), salt.data(), salt.size(),
                                   key.data(), key.size());
    if (status != ARGON2_OK) return fail(argon2_error_message(status));
    return key;
}

}  // namespace talvo::wallet
