#include <gtest/gtest.h>

#include "shell/dev_url.h"

namespace talvo {
namespace {

struct DevUrlCase {
    const char* given;
    const char* loaded;  // null: refused
};

class DevUrl : public ::testing::TestWithParam<DevUrlCase> {};

TEST_P(DevUrl, OnlyALoopbackHttpServerIsShownInTheWindow) {
    auto accepted = accept_dev_url(GetParam().given);
    if (GetParam().loaded) {
        ASSERT_TRUE(accepted.has_value()) << accepted.error();
        EXPECT_EQ(*accepted, GetParam().loaded);
    } else {
        ASSERT_FALSE(accepted.has_value()) << *accepted;
        EXPECT_EQ(accepted.error(), std::string("TALVO_DEV_URL must be a loopback http(s) address (127.0.0.0/8, [::1] or "
                                                "localhost), not \"") + GetParam().given + "\"");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, DevUrl,
    ::testing::Values(DevUrlCase{"http://127.0.0.1:1420/", "http://127.0.0.1:1420/"},
                      DevUrlCase{"https://127.8.9.10/ui/", "https://127.8.9.10/ui/"},
                      DevUrlCase{"http://localhost:1420", "http://localhost:1420/"},
                      DevUrlCase{"http://LOCALHOST:1420/", "http://localhost:1420/"},
                      DevUrlCase{"http://[::1]:1420/", "http://[::1]:1420/"},
                      DevUrlCase{"http://evil.example/", nullptr}, DevUrlCase{"https://10.0.0.1/", nullptr},
                      DevUrlCase{"http://127.0.0.1.evil.example/", nullptr},
                      DevUrlCase{"http://localhost.evil.example/", nullptr},
                      DevUrlCase{"http://127.0.0.1@evil.example/", nullptr},
                      DevUrlCase{"http://user:pass@127.0.0.1/", nullptr}, DevUrlCase{"http://[::2]/", nullptr},
                      DevUrlCase{"http://[::ffff:10.0.0.1]/", nullptr}, DevUrlCase{"file:///etc/passwd", nullptr},
                      DevUrlCase{"javascript:alert(1)", nullptr}, DevUrlCase{"ftp://127.0.0.1/", nullptr},
                      DevUrlCase{"127.0.0.1:1420", nullptr}));

}  // namespace
}  // namespace talvo
