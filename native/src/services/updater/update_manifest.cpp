/*
 * Turns the update endpoint's JSON answer into an AvailableUpdate, or into "no update" when the
 * body is blank or its version is not newer than the running one. The version is compared before
 * platforms are looked at, so an answer that is not newer needs no build for this platform. A
 * newer one must carry a url and a signature for it.
 */
#include "services/updater/update_manifest.h"

#include "core/json.h"
#include "services/updater/version_order.h"

namespace talvo::updater {

namespace {

// Missing keys and non-string values both read as absent, so "notes": 5 gives no notes.
std::optional<std::string> optional_text(const Json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

}  // namespace

Result<std::optional<AvailableUpdate>> read_update_answer(std::string_view body, std::string_view current_version,
                                                          std::string_view platform) {
    // A body of only whitespace, or an empty one, means there is nothing newer.
    if (body.find_first_not_of(" \t\r\n") == std::string_view::npos) return std::optional<AvailableUpdate>{};
    // With false as the third argument, a parse error gives a discarded value instead of throwing.
    const Json answer = Json::parse(body, nullptr, false);
    if (answer.is_discarded() || !answer.is_object()) return fail("the update endpoint answered something other than JSON");
    const auto version_text = optional_text(answer, "version");
    if (!version_text) return fail("the update endpoint's answer has no version");
    const auto version = Version::parse(*version_text);
    const auto current = Version::parse(current_version);
    if (!version) return fail("the update endpoint's version \"" + *version_text + "\" is not a version");
    if (!current) return fail("the running version \"" + std::string(current_version) + "\" is not a version");
    // Equal or older versions, e.g. 0.1.5 offered to 0.1.6, count as no update, not as an error.
    if (compare(*version, *current) <= 0) return std::optional<AvailableUpdate>{};

    const auto platforms = answer.find("platforms");
    if (platforms == answer.end() || !platforms->is_object() || !platforms->contains(platform))
        return fail("the update has no build for " + std::string(platform));
    const Json& build = (*platforms)[std::string(platform)];
    auto url = optional_text(build, "url");
    auto signature = optional_text(build, "signature");
    if (!url || !signature) return fail("the update's " + std::string(platform) + " build has no url or signature");
    std::optional<std::uint64_t> size;
    // A null size counts as undeclared; a negative or fractional size fails instead of being
    // dropped.
    if (auto declared = build.find("size"); declared != build.end() && !declared->is_null()) {
        if (!declared->is_number_unsigned()) return fail("the update's " + std::string(platform) + " build has an invalid size");
        size = declared->get<std::uint64_t>();
    }
    std::string clean_version = *version_text;
    // Only one leading "v" is stripped, e.g. "v0.1.6" becomes "0.1.6".
    if (clean_version.starts_with('v')) clean_version.erase(0, 1);
    return std::optional<AvailableUpdate>(AvailableUpdate{clean_version, std::string(current_version),
                                                          optional_text(answer, "notes"), optional_text(answer, "pub_date"),
                                                          std::move(*url), std::move(*signature), size});
}

}  // namespace talvo::updater
