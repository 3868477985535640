#pragma once
// minisign signatures (Ed25519, legacy or BLAKE2b-prehashed) checked with libsodium.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/result.h"

namespace talvo::updater {

class MinisignKey {
public:
    // The configured key: the base64 of minisign's public-key file (152 characters), or the key
    // line of that file on its own.
    [[nodiscard]] static Result<MinisignKey> parse(std::string_view configured);

    const std::array<unsigned char, 8>& key_id() const { return key_id_; }
    const std::array<unsigned char, 32>& public_key() const { return public_key_; }

private:
    MinisignKey() = default;

    std::array<unsigned char, 8> key_id_{};
    std::array<unsigned char, 32> public_key_{};
};

// Checks `file` against a signature given as the base64 of minisign's signature file: the
// signature over the file and the global signature over its trusted comment must both verify.
// Answers the trusted comment, which only the key's holder can have written.
[[nodiscard]] Result<std::string> verify_file_signature(const MinisignKey& key, std::string_view signature_base64,
                                                 const std::filesystem::path& file);

// The value of a "name:value" field of a trusted comment whose fields are separated by tabs
// ("timestamp:1765800000\tfile:talvo.tar.gz\tversion:0.1.6"); none without that field.
std::optional<std::string> trusted_comment_field(std::string_view comment, std::string_view name);

}  // namespace talvo::updater
