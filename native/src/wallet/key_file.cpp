/*
 * Seals key text into the JSON key file and opens it again. seal_key_text draws a fresh salt and
 * nonce, derives the AES key with derive_key and returns the blob's JSON text; write_key_file and
 * save_encrypted_key put that text on disk. load_and_decrypt_signer runs the reverse path: read,
 * check UTF-8, parse the blob, decode its three base64 fields, derive the key, open, and parse the
 * key text into a Signer, mapping each kind of failure to a fixed message.
 */
#include "wallet/key_file.h"

#include <fstream>
#include <iterator>

#include "wallet/aes_gcm.h"
#include "wallet/base64.h"
#include "os/posix/durable_file.h"
#include "wallet/encrypted_blob.h"
#include "wallet/key_derivation.h"
#include "wallet/random_bytes.h"
#include "wallet/utf8.h"
#include "wallet/wallet_messages.h"

namespace talvo::wallet {

namespace {

constexpr std::size_t salt_size = 32;
constexpr mode_t private_directory_mode = 0700;
constexpr mode_t private_file_mode = 0600;

// Any open or read failure gives nullopt, which the loader reports the same way as a missing file.
std::optional<std::string> read_whole_file(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) return std::nullopt;
    return text;
}

struct DecodedBlob {
    std::vector<std::uint8_t> salt;
    std::vector<std::uint8_t> nonce;
    std::vector<std::uint8_t> ciphertext;
};

// Fails as a whole when any of the three fields is not valid base64; lengths are not checked here.
std::optional<DecodedBlob> decode_blob(const EncryptedBlob& blob) {
    auto salt = decode_base64(blob.salt);
    if (!salt) return std::nullopt;
    auto nonce = decode_base64(blob.nonce);
    if (!nonce) return std::nullopt;
    auto ciphertext = decode_base64(blob.ciphertext);
    if (!ciphertext) return std::nullopt;
    return DecodedBlob{std::move(*salt), std::move(*nonce), std::move(*ciphertext)};
}

}  // namespace

Result<std::filesystem::path> wallet_file_path(const HostContext& app) {
    std::filesystem::path directory = app.app_data_dir();
    // The directory is created (mode 0700) on every call, so loading also creates it when it is
    // absent.
    TRY_VOID(os::create_directories_with_mode(directory, private_directory_mode));
    return directory / key_file_name;
}

Result<std::string> seal_key_text(const SecureString& plaintext, const SecureString& password) {
    std::vector<std::uint8_t> salt(salt_size);
    // The salt comes from OpenSSL's generator, while the nonce below comes straight from the
    // operating system's source.
    TRY_VOID(fill_secure_random(salt));
    SecureBytes key = TRY(derive_key(password.bytes(), salt));
    std::vector<std::uint8_t> nonce(gcm_nonce_size);
    TRY_VOID(fill_os_random(nonce));
    std::vector<std::uint8_t> sealed = TRY(seal_aes_256_gcm(key.span(), nonce, plaintext.bytes()));
    return EncryptedBlob{encode_base64(salt), encode_base64(nonce), encode_base64(sealed)}.to_json_text();
}

Result<void> write_key_file(const std::filesystem::path& path, std::string_view sealed) {
    return os::replace_file_durably(path, sealed, private_file_mode);
}

Result<void> save_encrypted_key(const HostContext& app, const SecureString& plaintext, const SecureString& password) {
    std::string sealed = TRY(seal_key_text(plaintext, password));
    std::filesystem::path path = TRY(wallet_file_path(app));
    return write_key_file(path, sealed);
}

Result<Signer> load_and_decrypt_signer(const HostContext& app, const SecureString& password) {
    std::filesystem::path path = TRY(wallet_file_path(app));
    std::optional<std::string> text = read_whole_file(path);
    if (!text || !is_valid_utf8(*text)) return fail(no_wallet_message);

    std::optional<EncryptedBlob> blob = EncryptedBlob::from_json_text(*text);
    if (!blob) return fail(corrupted_wallet_message);
    std::optional<DecodedBlob> decoded = decode_blob(*blob);
    // The nonce length is checked before derive_key, so a damaged file is refused without spending
    // an Argon2 run. The salt length is left to derive_key, whose error text is returned
    // unchanged.
    if (!decoded || decoded->nonce.size() != gcm_nonce_size) return fail(corrupted_wallet_message);

    SecureBytes key = TRY(derive_key(password.bytes(), decoded->salt));
    auto opened = open_aes_256_gcm(key.span(), decoded->nonce, decoded->ciphertext);
    if (!opened) {
        // Only a failed tag check is taken as a wrong password; any other open failure passes on
        // its own text.
        if (opened.error().kind == OpenFailure::Authentication) return fail(incorrect_password_message);
        return fail(opened.error().text);
    }
    SecureString key_text(SecureBuffer<char>::copy_of(std::span(reinterpret_cast<const char*>(opened->data()), opened->size())));
    // The opened bytes are copied into a SecureString and must be valid UTF-8 before the Signer
    // parses them.
    if (!is_valid_utf8(key_text.view())) return fail(corrupted_wallet_message);
    return Signer::parse_private_key(key_text.view());
}

}  // namespace talvo::wallet
