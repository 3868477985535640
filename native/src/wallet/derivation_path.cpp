/*
 * Turns path text into BIP-32 indices. parse_derivation_path splits the text on "/" and skips any
 * component that is exactly "m". parse_component reads every other component and adds the hardened
 * offset when the component ends in a quote or "h".
 */
#include "wallet/derivation_path.h"

#include <charconv>
#include <string>

namespace talvo::wallet {

namespace {

Result<std::uint32_t> parse_component(std::string_view component) {
    std::string_view digits = component;
    // The marker is removed before the digits are read, so "44'" reads as 44 and becomes
    // 0x8000002C.
    bool hardened = !digits.empty() && (digits.back() == '\'' || digits.back() == 'h');
    if (hardened) digits.remove_suffix(1);
    if (digits.starts_with('+')) digits.remove_prefix(1);

    std::uint32_t index = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    // from_chars takes no sign, so the first-character check refuses a second "+" or any other
    // leading character. The end test makes "4x" fail. An empty component, as in "m//0" or a
    // trailing "/", also fails.
    if (digits.empty() || digits.front() < '0' || digits.front() > '9' || error == std::errc::invalid_argument ||
        end != digits.data() + digits.size())
        return fail("invalid index `" + std::string(component) + "`");
    if (error == std::errc::result_out_of_range) return fail("index `" + std::string(component) + "` does not fit in 32 bits");
    if (hardened) {
        // An index of 2^31 or more cannot take the offset: 2147483648' is refused, while
        // 2147483647' gives 0xFFFFFFFF.
        if (index >= hardened_offset) return fail("hardened index `" + std::string(component) + "` is too large");
        index += hardened_offset;
    }
    return index;
}

}  // namespace

Result<std::vector<std::uint32_t>> parse_derivation_path(std::string_view text) {
    std::vector<std::uint32_t> indices;
    std::size_t start = 0;
    while (true) {
        std::size_t slash = text.find('/', start);
        std::string_view component = text.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        // "m" is skipped wherever it appears, not only in first place. "m" alone gives no indices,
        // and empty text fails.
        if (component != "m") indices.push_back(TRY(parse_component(component)));
        if (slash == std::string_view::npos) return indices;
        start = slash + 1;
    }
}

}  // namespace talvo::wallet
