#include <gtest/gtest.h>

#include "services/net/url_allow_list.h"

namespace talvo {
namespace {

const std::vector<std::string> hosted_patterns = {
    "https://api.talvo.gg/**", "https://api-dev.talvo.gg/**", "https://*.convex.site/**",
    "https://*.convex.cloud/**", "http://127.0.0.1:3211/**", "https://docs.example.org/api/**"};

struct AllowCase {
    const char* name;
    const char* url;
    bool allowed;
};

class AllowList : public ::testing::TestWithParam<AllowCase> {};

TEST_P(AllowList, MatchesTheParsedAddress) {
    auto list = net::UrlAllowList::create(hosted_patterns);
    ASSERT_TRUE(list) << list.error();
    auto checked = list->check(GetParam().url);
    EXPECT_EQ(checked.has_value(), GetParam().allowed) << (checked ? checked->text() : checked.error());
}

INSTANTIATE_TEST_SUITE_P(
    Table, AllowList,
    ::testing::Values(
        AllowCase{"api_host_any_path", "https://api.talvo.gg/user/get-cp?x=1", true},
        AllowCase{"api_host_root_without_slash", "https://api.talvo.gg", true},
        AllowCase{"dev_api_host", "https://api-dev.talvo.gg/a/b/c", true},
        AllowCase{"host_case_does_not_matter", "https://API.Talvo.GG/x", true},
        AllowCase{"explicit_default_port", "https://api.talvo.gg:443/x", true},
        AllowCase{"convex_sub_domain", "https://happy-otter-123.convex.cloud/api/query", true},
        AllowCase{"convex_site_sub_domain", "https://talvo-dev.convex.site/api/auth/convex/token", true},
        AllowCase{"percent_encoded_host_is_decoded_first", "https://%61pi.talvo.gg/x", true},
        AllowCase{"loopback_with_port", "http://127.0.0.1:3211/launcher/update", true},
        AllowCase{"path_prefix_pattern", "https://docs.example.org/api/v1", true},
        AllowCase{"other_host", "https://evil.example/user", false},
        AllowCase{"look_alike_suffix", "https://api.talvo.gg.evil.example/x", false},
        AllowCase{"look_alike_prefix", "https://evilapi.talvo.gg/x", false},
        AllowCase{"look_alike_domain", "https://x.convex.site.evil.example/", false},
        AllowCase{"wildcard_is_one_label_only", "https://a.b.convex.cloud/", false},
        AllowCase{"wildcard_needs_a_label", "https://convex.cloud/", false},
        AllowCase{"userinfo_trick", "https://api.talvo.gg@evil.example/", false},
        AllowCase{"credentials_on_allowed_host", "https://user:secret@api.talvo.gg/", false},
        AllowCase{"backslash_trick", "https://evil.example\\@api.talvo.gg/", false},
        AllowCase{"other_scheme", "http://api.talvo.gg/x", false},
        AllowCase{"file_scheme", "file:///etc/passwd", false},
        AllowCase{"other_port", "https://api.talvo.gg:8443/x", false},
        AllowCase{"loopback_other_port", "http://127.0.0.1:22/", false},
        AllowCase{"loopback_by_number_is_the_same_address", "http://2130706433:3211/", true},
        AllowCase{"localhost_name_not_listed", "http://localhost:3211/", false},
        AllowCase{"trailing_dot_host", "https://api.talvo.gg./x", false},
        AllowCase{"path_outside_prefix", "https://docs.example.org/apix", false},
        AllowCase{"dot_segments_leave_prefix", "https://docs.example.org/api/../admin", false},
        AllowCase{"not_a_url", "api.talvo.gg/x", false},
        AllowCase{"space_in_host", "https://api talvo.gg/", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AllowListPatterns, RefuseAPatternWithoutScheme) {
    EXPECT_FALSE(net::UrlAllowList::create({"api.talvo.gg/**"}));
}

TEST(AllowListPatterns, TheRefusalNamesTheAddress) {
    auto list = net::UrlAllowList::create(hosted_patterns);
    EXPECT_EQ(list->check("https://evil.example/x").error(), "url not allowed by the HTTP allow-list: https://evil.example/x");
}

}  // namespace
}  // namespace talvo
