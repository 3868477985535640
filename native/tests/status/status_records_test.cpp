#include <gtest/gtest.h>

#include "support/recording_host.h"

namespace talvo {
namespace {

// The exact text pins both the values and the member order.
TEST(StatusRecords, AnswerTheFixedRecordsInMemberOrder) {
    testing::CommandRunner runner("/nonexistent");
    for (const Json& args : {Json::object(), Json{{"anything", 1}}}) {
        EXPECT_EQ(runner.call("pyrel_node_status", args)->dump(),
                  R"({"supported":false,"loaded":false,"started":false,"state":-2,"status":"NOT READY","nodeId":"","hostId":"","hostIdActive":false,"rpcPort":0,"lastError":null})");
        EXPECT_EQ(runner.call("media_server_status", args)->dump(),
                  R"({"supported":false,"loaded":false,"started":false,"nodeId":"","bootAddr":null,"rpcPort":0,"rootDir":null,"lastError":null})");
        EXPECT_EQ(runner.call("pyrel_node_logs", args)->dump(), R"("")");
    }
}

}  // namespace
}  // namespace talvo
