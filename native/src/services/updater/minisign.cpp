/*
 * Verifies minisign signatures with libsodium. The configured key, a bare key line or the base64
 * of the whole key file, decodes to a key id and an Ed25519 public key. A signature file's four
 * lines are then decoded, the file signature checked over the file or its BLAKE2b-512 digest, and
 * the global signature over signature and trusted comment; only when both pass is the trusted
 * comment answered. trusted_comment_field then reads named fields out of that comment.
 */
#include "services/updater/minisign.h"

#include <sodium.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "services/net/base64.h"

namespace talvo::updater {

namespace {

constexpr std::string_view trusted_prefix = "trusted comment: ";
const std::string refused = "the update's signature does not verify with the updater key";

// Splits on LF and drops one trailing CR per line; a final newline adds no empty last line ("a\n"
// gives one line), while empty lines in between are kept.
std::vector<std::string> lines_of(std::string_view text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        auto end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string line(text.substr(start, end - start));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

// sodium_init answers 1 when already initialised, so ">= 0" lets every verification call it again.
bool initialise_sodium() { return sodium_init() >= 0; }

// Ed25519 over the file itself (legacy "Ed") or over its BLAKE2b-512 digest ("ED").
Result<std::vector<unsigned char>> signed_message(const std::filesystem::path& file, bool prehashed) {
    // The prehashed form streams in 64 KiB chunks with fixed memory; the legacy form must hold the
    // whole file, since Ed25519 signs the full message.
    std::ifstream input(file, std::ios::binary);
    if (!input) return fail("cannot read the downloaded update: " + file.string());
    std::vector<char> buffer(1 << 16);
    if (prehashed) {
        crypto_generichash_state state;
        crypto_generichash_init(&state, nullptr, 0, crypto_generichash_BYTES_MAX);
        // The last partial chunk makes read fail but still sets gcount, so it is hashed too: a
        // 70000-byte file goes in as 65536 and then 4464 bytes.
        while (input.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || input.gcount() > 0)
            crypto_generichash_update(&state, reinterpret_cast<unsigned char*>(buffer.data()),
                                      static_cast<unsigned long long>(input.gcount()));
        std::vector<unsigned char> digest(crypto_generichash_BYTES_MAX);
        crypto_generichash_final(&state, digest.data(), digest.size());
        return digest;
    }
    std::vector<unsigned char> whole;
    while (input.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || input.gcount() > 0)
        whole.insert(whole.end(), buffer.begin(), buffer.begin() + input.gcount());
    return whole;
}

}  // namespace

Result<MinisignKey> MinisignKey::parse(std::string_view configured) {
    // An empty key fails with its own message rather than as a malformed key.
    if (configured.empty()) return fail("this build has no updater key, so updates cannot be verified");
    const std::string invalid = "the updater key is not a minisign public key";
    auto configured_bytes = net::base64_decode(configured);
    if (!configured_bytes) return fail(invalid);
    std::string decoded = std::move(*configured_bytes);
    // The file form holds a comment line and then the key line; the key line alone decodes to the key.
    if (decoded.size() != 42) {
        // Any other length is taken as the key file: its second line is the base64 key line,
        // decoded again.
        const auto lines = lines_of(decoded);
        if (lines.size() < 2) return fail(invalid);
        auto key_line = net::base64_decode(lines[1]);
        if (!key_line) return fail(invalid);
        decoded = std::move(*key_line);
    }
    if (decoded.size() != 42 || decoded.compare(0, 2, "Ed") != 0) return fail(invalid);
    MinisignKey key;
    std::memcpy(key.key_id_.data(), decoded.data() + 2, 8);
    std::memcpy(key.public_key_.data(), decoded.data() + 10, 32);
    return key;
}

Result<std::string> verify_file_signature(const MinisignKey& key, std::string_view signature_base64,
                                   const std::filesystem::path& file) {
    if (!initialise_sodium()) return fail("the signature library could not be initialised");
    const std::string malformed = "the update's signature is malformed";
    const auto decoded = net::base64_decode(signature_base64);
    if (!decoded) return fail(malformed);
    const std::string& text = *decoded;
    const auto lines = lines_of(text);
    if (lines.size() < 4 || !lines[2].starts_with(trusted_prefix)) return fail(malformed);
    auto signature = net::base64_decode(lines[1]);
    auto global_signature = net::base64_decode(lines[3]);
    // 74 bytes are 2 algorithm bytes, 8 of key id and the 64-byte Ed25519 signature.
    if (!signature || signature->size() != 74 || !global_signature || global_signature->size() != 64) return fail(malformed);

    const std::string algorithm = signature->substr(0, 2);
    if (algorithm != "Ed" && algorithm != "ED") return fail(malformed);
    // The key id is compared before any cryptography, so a signature from another key gets its own
    // message.
    if (std::memcmp(signature->data() + 2, key.key_id().data(), 8) != 0)
        return fail("the update was signed with a different key than the updater key");
    const auto* signature_bytes = reinterpret_cast<const unsigned char*>(signature->data() + 10);

    // "ED" signs the BLAKE2b-512 digest, "Ed" the file itself.
    const auto message = TRY(signed_message(file, algorithm == "ED"));
    if (crypto_sign_verify_detached(signature_bytes, message.data(), message.size(), key.public_key().data()) != 0)
        return fail(refused);

    // The trusted comment is bound to the signature by the global signature.
    const std::string trusted_comment = lines[2].substr(trusted_prefix.size());
    // The global message is the 64 signature bytes followed by the comment text, so changing the
    // comment makes this check fail.
    std::string global_message(signature->data() + 10, 64);
    global_message += trusted_comment;
    if (crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(global_signature->data()),
                                    reinterpret_cast<const unsigned char*>(global_message.data()),
                                    global_message.size(), key.public_key().data()) != 0)
        return fail(refused);
    return trusted_comment;
}

// Fields are separated by tabs and read as "name:value"; the first field with the name wins. E.g.
// "a:1\tfile:x.tar.gz" with name "file" gives "x.tar.gz", "file:" gives an empty value, and a bare
// "file" matches nothing.
std::optional<std::string> trusted_comment_field(std::string_view comment, std::string_view name) {
    for (std::size_t start = 0; start <= comment.size();) {
        std::size_t end = comment.find('\t', start);
        if (end == std::string_view::npos) end = comment.size();
        std::string_view field = comment.substr(start, end - start);
        if (field.size() > name.size() && field.starts_with(name) && field[name.size()] == ':')
            return std::string(field.substr(name.size() + 1));
        start = end + 1;
    }
    return std::nullopt;
}

}  // namespace talvo::updater
