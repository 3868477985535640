#pragma once
// `EncryptedBlob`: the key file's JSON object {salt, nonce, ciphertext}, each base64 text.
#include <optional>
#include <string>
#include <string_view>

namespace talvo::wallet {

struct EncryptedBlob {
    std::string salt;
    std::string nonce;
    std::string ciphertext;

    // Compact JSON, members in the order salt, nonce, ciphertext, no trailing newline.
    std::string to_json_text() const;

    // Accepts an object with the three string members in any order (others ignored; a repeated
    // salt, nonce or ciphertext refused), or an array of exactly the three strings in that order.
    // Whitespace may follow the value, nothing else. No value when the text is anything else.
    static std::optional<EncryptedBlob> from_json_text(std::string_view text);
};

}  // namespace talvo::wallet
