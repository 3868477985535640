/*
 * Refuses a header whose name is not an HTTP token or whose value holds NUL, CR or LF, naming the
 * header in the failure text.
 */
#include "services/net/http_header.h"

#include <string>

namespace talvo::net {

namespace {

// Letters, digits and the listed punctuation pass; space, colon and control bytes do not.
bool is_token_char(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    return std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

}  // namespace

Result<void> check_header(std::string_view name, std::string_view value) {
    bool name_ok = !name.empty();
    for (unsigned char c : name) name_ok = name_ok && is_token_char(c);
    if (!name_ok) return fail("invalid HTTP header name \"" + std::string(name) + "\"");
    // The explicit length of 3 is needed because a plain "\0\r\n" literal would end at its NUL and
    // search for nothing.
    if (value.find_first_of(std::string_view("\0\r\n", 3)) != std::string_view::npos)
        return fail("invalid HTTP header value for \"" + std::string(name) + "\"");
    return {};
}

}  // namespace talvo::net
