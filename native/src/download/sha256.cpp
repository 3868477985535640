/*
 * Computes SHA-256 through OpenSSL's EVP digest interface and compares hexadecimal digests. A
 * Sha256 owns one context for its lifetime, takes bytes through any number of update calls and
 * yields its digest once, from finish_hex.
 */
#include "download/sha256.h"

#include <openssl/evp.h>

#include <array>
#include <new>

namespace talvo::download {

Sha256::Sha256() : context_(EVP_MD_CTX_new()) {
    // A context that cannot be made or initialised throws bad_alloc, so no object exists without a
    // ready context.
    if (!context_ || EVP_DigestInit_ex(context_, EVP_sha256(), nullptr) != 1) throw std::bad_alloc();
}

Sha256::~Sha256() { EVP_MD_CTX_free(context_); }

void Sha256::update(std::span<const char> bytes) { EVP_DigestUpdate(context_, bytes.data(), bytes.size()); }

std::string Sha256::finish_hex() {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    EVP_DigestFinal_ex(context_, digest.data(), &length);
    constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // Each byte becomes two digits, high nibble first: 0x3A gives "3a".
        hex += digits[digest[i] >> 4];
        hex += digits[digest[i] & 0x0F];
    }
    return hex;
}

bool digests_match(std::string_view expected, std::string_view actual) {
    if (expected.size() != actual.size()) return false;
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (std::size_t i = 0; i < expected.size(); ++i)
        if (lower(expected[i]) != lower(actual[i])) return false;
    return true;
}

}  // namespace talvo::download
