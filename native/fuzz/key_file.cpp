// The key file's text: the sealed-blob reader and the strict base64 of its fields. Whatever the
// reader accepts must write back to text it reads the same, and every field that decodes must
// encode back to exactly its text (strict base64 has one spelling per byte string).
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "wallet/base64.h"
#include "wallet/encrypted_blob.h"

using namespace talvo::wallet;

namespace {

void check_field(const std::string& text) {
    auto bytes = decode_base64(text);
    if (bytes && encode_base64(*bytes) != text) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    check_field(std::string(text));
    auto blob = EncryptedBlob::from_json_text(text);
    if (!blob) return 0;
    auto again = EncryptedBlob::from_json_text(blob->to_json_text());
    if (!again || again->salt != blob->salt || again->nonce != blob->nonce || again->ciphertext != blob->ciphertext)
        std::abort();
    check_field(blob->salt);
    check_field(blob->nonce);
    check_field(blob->ciphertext);
    return 0;
}
