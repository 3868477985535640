#include "shell/compositing_policy.h"

#include <gtest/gtest.h>

namespace talvo {
namespace {

TEST(CompositingPolicy, ReadsTheSetting) {
    EXPECT_EQ(parse_compositing_setting(nullptr), CompositingSetting::Automatic);
    EXPECT_EQ(parse_compositing_setting(""), CompositingSetting::Automatic);
    EXPECT_EQ(parse_compositing_setting("auto"), CompositingSetting::Automatic);
    EXPECT_EQ(parse_compositing_setting("on"), CompositingSetting::On);
    EXPECT_EQ(parse_compositing_setting("off"), CompositingSetting::Off);
    EXPECT_EQ(parse_compositing_setting("ON"), std::nullopt);
    EXPECT_EQ(parse_compositing_setting("1"), std::nullopt);
}

TEST(CompositingPolicy, TellsSoftwareGlLikeMesa) {
    struct Case {
        const char* always_software;
        const char* gallium_driver;
        bool render_node;
        bool software;
    };
    for (auto [always_software, gallium_driver, render_node, software] : {
             Case{nullptr, nullptr, true, false},
             Case{nullptr, nullptr, false, true},
             Case{"1", nullptr, true, true},
             Case{"true", nullptr, true, true},
             Case{"0", nullptr, true, false},
             Case{"false", nullptr, true, false},
             Case{nullptr, "llvmpipe", true, true},
             Case{nullptr, "radeonsi", true, false},
             Case{"0", "iris", false, true},
         })
        EXPECT_EQ(software_gl(always_software, gallium_driver, render_node), software)
            << (always_software ? always_software : "-") << ' ' << (gallium_driver ? gallium_driver : "-") << ' '
            << render_node;
}

TEST(CompositingPolicy, AutomaticCompositesOnlyOnAGpu) {
    EXPECT_TRUE(use_compositing(CompositingSetting::Automatic, false));
    EXPECT_FALSE(use_compositing(CompositingSetting::Automatic, true));
    EXPECT_TRUE(use_compositing(CompositingSetting::On, true));
    EXPECT_FALSE(use_compositing(CompositingSetting::Off, false));
}

}  // namespace
}  // namespace talvo
