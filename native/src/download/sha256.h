#pragma once
// SHA-256 digests of downloads, on OpenSSL.
#include <span>
#include <string>
#include <string_view>

struct evp_md_ctx_st;

namespace talvo::download {

class Sha256 {
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void update(std::span<const char> bytes);
    // The digest as 64 lowercase hexadecimal digits; the object is spent afterwards.
    std::string finish_hex();

private:
    evp_md_ctx_st* context_;
};

// Equal ignoring ASCII letter case; lengths must match.
bool digests_match(std::string_view expected, std::string_view actual);

}  // namespace talvo::download
