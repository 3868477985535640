/*
 * Parses semantic version strings and orders them by semantic-versioning precedence. parse strips
 * a leading "v" and any build metadata, and requires exactly three numeric core parts without
 * leading zeros. It keeps the dot-separated pre-release identifiers as text. compare orders the
 * core numbers first, then the pre-release identifiers.
 */
#include "services/updater/version_order.h"

#include <charconv>

namespace talvo::updater {

namespace {

// Rejects empty text, non-digits, trailing characters and values too large for unsigned long; "0"
// passes but "01" does not.
std::optional<unsigned long> number(std::string_view text) {
    unsigned long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (text.size() > 1 && text.front() == '0') return std::nullopt;
    return value;
}

// Empty parts are kept, e.g. "1..2" gives three parts with an empty middle, which number() then
// rejects; an empty text gives one empty part.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const auto end = text.find(separator, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

bool is_numeric(std::string_view text) { return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos; }

}  // namespace

std::optional<Version> Version::parse(std::string_view text) {
    if (text.starts_with('v')) text.remove_prefix(1);
    // e.g. "v1.2.3-rc.1+abc" becomes "1.2.3-rc.1" before it is split.
    text = text.substr(0, text.find('+'));  // build metadata has no precedence
    const auto dash = text.find('-');
    const auto core = split(text.substr(0, dash), '.');
    if (core.size() != 3) return std::nullopt;
    auto major = number(core[0]), minor = number(core[1]), patch = number(core[2]);
    if (!major || !minor || !patch) return std::nullopt;
    Version version{*major, *minor, *patch, {}};
    if (dash != std::string_view::npos) {
        for (std::string_view identifier : split(text.substr(dash + 1), '.')) {
            // An empty identifier, as in "1.2.3-" or "1.2.3-rc..1", makes the whole version
            // invalid.
            if (identifier.empty()) return std::nullopt;
            version.prerelease.emplace_back(identifier);
        }
    }
    return version;
}

int compare(const Version& a, const Version& b) {
    if (a.major != b.major) return a.major < b.major ? -1 : 1;
    if (a.minor != b.minor) return a.minor < b.minor ? -1 : 1;
    if (a.patch != b.patch) return a.patch < b.patch ? -1 : 1;
    // A release is newer than any of its pre-releases.
    if (a.prerelease.empty() || b.prerelease.empty()) return a.prerelease.empty() - b.prerelease.empty();
    for (std::size_t i = 0; i < a.prerelease.size() && i < b.prerelease.size(); ++i) {
        const std::string& x = a.prerelease[i];
        const std::string& y = b.prerelease[i];
        if (x == y) continue;
        const bool x_numeric = is_numeric(x), y_numeric = is_numeric(y);
        // Comparing digit strings by length and then as text avoids overflow on long runs, e.g.
        // "9" is below "10" because it is shorter.
        if (x_numeric && y_numeric) return x.size() != y.size() ? (x.size() < y.size() ? -1 : 1) : (x < y ? -1 : 1);
        // Numeric identifiers rank below alphanumeric ones, e.g. "1" is below "alpha".
        if (x_numeric != y_numeric) return x_numeric ? -1 : 1;
        return x < y ? -1 : 1;
    }
    // When all shared identifiers are equal, the longer list is newer, e.g. "alpha" is below
    // "alpha.1".
    return a.prerelease.size() == b.prerelease.size() ? 0 : (a.prerelease.size() < b.prerelease.size() ? -1 : 1);
}

}  // namespace talvo::updater
