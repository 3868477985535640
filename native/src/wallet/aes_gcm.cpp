/*
 * Seals and opens data with AES-256-GCM through OpenSSL's EVP interface. Both directions prepare a
 * context with begin, which picks the cipher, sets the nonce length, and then supplies the key and
 * nonce. Sealing writes the ciphertext and appends the 16-byte tag. Opening splits off the tag,
 * decrypts, hands the tag to the context, and lets the final step verify it. Opening reports
 * authentication failure apart from library failure, so a wrong key or damaged data can be told
 * from an OpenSSL fault.
 */
#include "wallet/aes_gcm.h"

#include <algorithm>
#include <array>
#include <memory>

#include <openssl/err.h>
#include <openssl/evp.h>

namespace talvo::wallet {

namespace {

struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

// Takes the oldest queued OpenSSL error. When the queue is empty, the step name forms the message
// instead.
std::string openssl_error(const char* step) {
    unsigned long code = ERR_get_error();
    if (code == 0) return std::string("AES-256-GCM ") + step + " failed";
    char text[256];
    ERR_error_string_n(code, text, sizeof text);
    return text;
}

// The sizes are checked first, so a wrong key or nonce length fails as setup. The nonce length has
// to be set after the cipher is chosen and before the nonce itself is given, which is why there
// are two init calls.
bool begin(EVP_CIPHER_CTX* context, int encrypt, std::span<const std::uint8_t> key, std::span<const std::uint8_t> nonce) {
    return key.size() == 32 && nonce.size() == gcm_nonce_size &&
           EVP_CipherInit_ex(context, EVP_aes_256_gcm(), nullptr, nullptr, nullptr, encrypt) == 1 &&
           EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(nonce.size()), nullptr) == 1 &&
           EVP_CipherInit_ex(context, nullptr, nullptr, key.data(), nonce.data(), encrypt) == 1;
}

}  // namespace

Result<std::vector<std::uint8_t>> seal_aes_256_gcm(std::span<const std::uint8_t> key, std::span<const std::uint8_t> nonce,
                                                   std::span<const std::uint8_t> plaintext) {
    CipherContext context(EVP_CIPHER_CTX_new());
    if (!context || !begin(context.get(), 1, key, nonce)) return fail(openssl_error("setup"));
    // GCM output is as long as its input, so the buffer is the plaintext length plus room for the
    // tag at the end; for example, 10 bytes seal to 26.
    std::vector<std::uint8_t> sealed(plaintext.size() + gcm_tag_size);
    int written = 0;
    int final_written = 0;
    // The final step must run before the tag can be fetched. The tag is written right after the
    // plaintext-sized part.
    if (EVP_CipherUpdate(context.get(), sealed.data(), &written, plaintext.data(), static_cast<int>(plaintext.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), sealed.data() + written, &final_written) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, gcm_tag_size, sealed.data() + plaintext.size()) != 1)
        return fail(openssl_error("sealing"));
    return sealed;
}

std::expected<SecureBytes, GcmOpenError> open_aes_256_gcm(std::span<const std::uint8_t> key, std::span<const std::uint8_t> nonce,
                                                          std::span<const std::uint8_t> sealed) {
    // Input shorter than a tag cannot be genuine, so it counts as an authentication failure with
    // no library text.
    if (sealed.size() < gcm_tag_size) return std::unexpected(GcmOpenError{OpenFailure::Authentication, {}});
    CipherContext context(EVP_CIPHER_CTX_new());
    if (!context || !begin(context.get(), 0, key, nonce))
        return std::unexpected(GcmOpenError{OpenFailure::Library, openssl_error("setup")});
    std::size_t ciphertext_size = sealed.size() - gcm_tag_size;
    SecureBytes plaintext(ciphertext_size);
    int written = 0;
    int final_written = 0;
    // EVP wants a writable tag buffer.
    std::array<std::uint8_t, gcm_tag_size> tag;
    std::copy(sealed.end() - gcm_tag_size, sealed.end(), tag.begin());
    // The expected tag must be set before the final step, because that step compares against it.
    if (EVP_CipherUpdate(context.get(), plaintext.data(), &written, sealed.data(), static_cast<int>(ciphertext_size)) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, gcm_tag_size, tag.data()) != 1)
        return std::unexpected(GcmOpenError{OpenFailure::Library, openssl_error("opening")});
    // The final step is where the tag is checked: failing there means the key or the data is wrong.
    if (EVP_CipherFinal_ex(context.get(), plaintext.data() + written, &final_written) != 1) {
        // The queued errors from the failed check are cleared, so they cannot surface in a later
        // openssl_error message.
        ERR_clear_error();
        return std::unexpected(GcmOpenError{OpenFailure::Authentication, {}});
    }
    return plaintext;
}

}  // namespace talvo::wallet
