#include <gtest/gtest.h>

#include "shell/navigation_policy.h"

namespace talvo {
namespace {

struct NavigationCase {
    const char* uri;
    bool any_frame;
    bool window_document;
};

class WindowNavigation : public ::testing::TestWithParam<NavigationCase> {
protected:
    NavigationPolicy policy =
        NavigationPolicy::create("talvo-app://localhost/index.html", {"https://talvo.gg/**", "http://plain.example/**"}).value();
};

TEST_P(WindowNavigation, KeepsTheWindowOnTheApplicationAndLetsFramesShowAllowListedPages) {
    EXPECT_EQ(policy.allows_navigation(GetParam().uri), GetParam().any_frame);
    EXPECT_EQ(policy.allows_window_document(GetParam().uri), GetParam().window_document);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WindowNavigation,
    ::testing::Values(NavigationCase{"talvo-app://localhost/library", true, true}, NavigationCase{"about:blank", true, true},
                      NavigationCase{"https://talvo.gg/en/privacy", true, false},
                      NavigationCase{"https://talvo.gg:8443/en/privacy", false, false},
                      NavigationCase{"https://evil.example/", false, false},
                      NavigationCase{"https://talvo.gg.evil.example/", false, false},
                      NavigationCase{"https://user@talvo.gg/en/term", false, false},
                      // Only https pages may be framed, whatever the list says.
                      NavigationCase{"http://talvo.gg/en/privacy", false, false},
                      NavigationCase{"http://plain.example/", false, false},
                      NavigationCase{"talvo-app://localhostevil/", false, false},
                      NavigationCase{"file:///etc/passwd", false, false},
                      NavigationCase{"javascript:alert(1)", false, false}));

TEST(DevelopmentServerNavigation, TheApplicationsOriginIsTheDevelopmentServers) {
    auto policy = NavigationPolicy::create("http://127.0.0.1:1420/", {}).value();
    EXPECT_TRUE(policy.allows_window_document("http://127.0.0.1:1420/clubs/abc"));
    EXPECT_FALSE(policy.allows_navigation("http://127.0.0.1:1421/"));
    EXPECT_FALSE(policy.allows_navigation("https://talvo.gg/en/privacy"));
}

}  // namespace
}  // namespace talvo
