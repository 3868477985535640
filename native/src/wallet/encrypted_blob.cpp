/*
 * Writes an EncryptedBlob as a compact JSON object and reads it back from either an object or an
 * array of three strings. Reading parses once with the DuplicateWatch callback, which sees every
 * key as it is read. That lets a repeated salt, nonce or ciphertext be refused even though the
 * parsed value keeps only one copy. The result is then checked member by member.
 */
#include "wallet/encrypted_blob.h"

#include <array>
#include <set>

#include "core/json.h"

namespace talvo::wallet {

namespace {

constexpr std::array<std::string_view, 3> member_names = {"salt", "nonce", "ciphertext"};

bool is_blob_member(const std::string& key) {
    for (std::string_view name : member_names)
        if (key == name) return true;
    return false;
}

// The JSON reader keeps the last of repeated members; this callback sees every key first and
// remembers whether one of ours came twice at the top level.
struct DuplicateWatch {
    std::set<std::string> seen;
    bool duplicate = false;

    bool operator()(int depth, Json::parse_event_t event, Json& parsed) {
        // Only keys at depth 1, those of the top-level object, are tracked. Repeats inside nested
        // values, and repeats of any other key, go unrefused.
        if (event == Json::parse_event_t::key && depth == 1) {
            const auto& key = parsed.get_ref<const std::string&>();
            if (is_blob_member(key) && !seen.insert(key).second) duplicate = true;
        }
        // Returning true keeps every element; the callback only observes.
        return true;
    }
};

std::optional<std::string> string_member(const Json& object, std::string_view name) {
    auto it = object.find(name);
    // A member of the wrong type counts as missing.
    if (it == object.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

}  // namespace

std::string EncryptedBlob::to_json_text() const {
    Json object = Json::object();
    object["salt"] = salt;
    object["nonce"] = nonce;
    object["ciphertext"] = ciphertext;
    return object.dump();
}

std::optional<EncryptedBlob> EncryptedBlob::from_json_text(std::string_view text) {
    DuplicateWatch watch;
    // With exceptions turned off, malformed text gives a discarded value instead of throwing.
    Json value = Json::parse(text, std::ref(watch), /*allow_exceptions=*/false);
    if (value.is_discarded() || watch.duplicate) return std::nullopt;

    if (value.is_array()) {
        // The array form is positional: salt, then nonce, then ciphertext.
        if (value.size() != 3 || !value[0].is_string() || !value[1].is_string() || !value[2].is_string()) return std::nullopt;
        return EncryptedBlob{value[0].get<std::string>(), value[1].get<std::string>(), value[2].get<std::string>()};
    }
    if (!value.is_object()) return std::nullopt;
    auto salt = string_member(value, "salt");
    auto nonce = string_member(value, "nonce");
    auto ciphertext = string_member(value, "ciphertext");
    if (!salt || !nonce || !ciphertext) return std::nullopt;
    return EncryptedBlob{std::move(*salt), std::move(*nonce), std::move(*ciphertext)};
}

}  // namespace talvo::wallet
