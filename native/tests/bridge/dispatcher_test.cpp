#include <gtest/gtest.h>

#include "support/recording_host.h"

namespace talvo {
namespace {

TEST(Dispatcher, AnswersUnknownAndWrongCaseNamesAsNotFound) {
    testing::CommandRunner runner("/nonexistent");
    EXPECT_EQ(runner.call("no_such_command").error(), "Command no_such_command not found");
    EXPECT_EQ(runner.call("Pyrel_Node_Status").error(), "Command Pyrel_Node_Status not found");
}

TEST(Dispatcher, RunsCommandsWhateverExtraMembersTheArgumentsCarry) {
    testing::CommandRunner runner("/nonexistent");
    auto answer = runner.call("pyrel_node_logs", Json{{"apiKey", "ignored"}});
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, Json(""));
}

TEST(Dispatcher, RefusesShellServicesOutsideThePermissionSet) {
    testing::CommandRunner runner("/nonexistent");
    // Window changes are never granted to the page, whether or not a service by that name exists.
    auto answer = runner.call("plugin:window|set_size");
    ASSERT_FALSE(answer.has_value());
    EXPECT_NE(answer.error().find("plugin:window|set_size"), std::string::npos);
}

}  // namespace
}  // namespace talvo
