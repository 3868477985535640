#pragma once
// Semantic versions ("1.2.3", "v1.2.3-beta.1+build") compared by precedence.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talvo::updater {

struct Version {
    unsigned long major = 0;
    unsigned long minor = 0;
    unsigned long patch = 0;
    std::vector<std::string> prerelease;  // empty for a release

    static std::optional<Version> parse(std::string_view text);
};

// Negative, zero or positive as `a` is older than, as new as, or newer than `b`.
int compare(const Version& a, const Version& b);

}  // namespace talvo::updater
