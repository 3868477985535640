/*
 * Wraps OpenSSL's one-shot SHA-256, HMAC-SHA512 and PBKDF2-HMAC-SHA512 calls. The two keyed
 * functions write straight into wiping holders and turn an OpenSSL failure into an exception
 * through require.
 */
#include "wallet/digests.h"

#include <stdexcept>

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/sha.h>

namespace talvo::wallet {

// These only fail when OpenSSL cannot allocate or its providers are broken; the dispatcher turns
// the exception into the call's error text.
namespace {
void require(int ok, const char* what) {
    // OpenSSL signals success with 1, so any other value, 0 included, throws.
    if (ok != 1) throw std::runtime_error(std::string(what) + " failed");
}
}  // namespace

Digest32 sha256(std::span<const std::uint8_t> data) {
    Digest32 digest;
    SHA256(data.data(), data.size(), digest.data());
    return digest;
}

SecureBytes hmac_sha512(std::span<const std::uint8_t> key, std::span<const std::uint8_t> data) {
    SecureBytes mac(64);
    unsigned int length = 0;
    // HMAC signals failure with a null pointer; this comparison turns the result into the 1 or 0
    // that require expects.
    require(HMAC(EVP_sha512(), key.data(), static_cast<int>(key.size()), data.data(), data.size(), mac.data(), &length) != nullptr,
            "HMAC-SHA512");
    return mac;
}

SecureBytes pbkdf2_hmac_sha512(std::span<const std::uint8_t> password, std::span<const std::uint8_t> salt,
                               unsigned iterations, std::size_t length) {
    // The output length is the caller's choice. All sizes and the iteration count are narrowed to
    // int because the OpenSSL call takes int.
    SecureBytes key(length);
    require(PKCS5_PBKDF2_HMAC(reinterpret_cast<const char*>(password.data()), static_cast<int>(password.size()), salt.data(),
                              static_cast<int>(salt.size()), static_cast<int>(iterations), EVP_sha512(),
                              static_cast<int>(length), key.data()),
            "PBKDF2-HMAC-SHA512");
    return key;
}

}  // namespace talvo::wallet
