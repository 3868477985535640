/*
 * Drives the fetch commands through a CommandRunner against a LoopbackServer on the local machine.
 * The tests check the exact request each command sends, how the HTTP status becomes an answer or
 * an error text, redirects, transport failures and argument checks. Every call passes an apiUrl
 * that points at the server, so the server's recorded requests show exactly what the command sent.
 * The table suites hold one case per row and name each instance after the row's name field.
 */
#include <gtest/gtest.h>

#include "support/loopback_server.h"
#include "support/recording_host.h"

namespace talvo {
namespace {

using HeaderPairs = std::vector<std::pair<std::string, std::string>>;

// The headers the fetchers add, in sending order (the library's own Host and Accept come first).
HeaderPairs own_headers(const testing::ReceivedRequest& request) {
    HeaderPairs headers = request.headers();
    // Removing Host and Accept lets each table row list only the headers the command itself adds,
    // in sending order.
    std::erase_if(headers, [](const auto& header) { return header.first == "Host" || header.first == "Accept"; });
    return headers;
}

std::string with_api(std::string text, const std::string& api) {
    // Each replacement restarts the search from the front, which ends only because the inserted
    // address contains no "$API".
    for (auto at = text.find("$API"); at != std::string::npos; at = text.find("$API")) text.replace(at, 4, api);
    return text;
}

// One row: the command, its JSON arguments, and the request target and own headers the server must
// receive.
struct RequestCase {
    const char* name;
    const char* command;
    const char* args;  // "$API" stands for the server's address
    const char* target;
    HeaderPairs headers;
};

class FetcherRequests : public ::testing::TestWithParam<RequestCase> {};

TEST_P(FetcherRequests, SendTheExactRequestLineAndHeaders) {
    const RequestCase& c = GetParam();
    // Every request is answered 200 with the same JSON text, so the test can compare the answer
    // whatever the target.
    testing::LoopbackServer server([](const auto&, auto& connection) { connection.respond(200, "OK", "{\"cp\":7}"); });
    testing::CommandRunner runner("/nonexistent");
    auto answer = runner.call(c.command, Json::parse(with_api(c.args, server.base_url())));
    ASSERT_TRUE(answer) << answer.error();
    // The answer is the body as a JSON string, not the parsed object.
    EXPECT_EQ(*answer, Json("{\"cp\":7}"));
    ASSERT_EQ(server.requests().size(), 1u);
    const auto request = server.requests().front();
    // Only GET over HTTP/1.1 is expected, and the target must keep the base path and the query
    // exactly as encoded.
    EXPECT_EQ(request.request_line(), std::string("GET ") + c.target + " HTTP/1.1");
    EXPECT_EQ(own_headers(request), c.headers);
    // No fetcher sends a body.
    EXPECT_EQ(request.body, "");
}

// Shared by the three rows whose commands use this header scheme. The api key becomes a bearer
// authorization, the session token goes bare in x-auth-token, and a JSON content type is declared
// even though GET carries no body.
const HeaderPairs points_headers = {{"authorization", "Bearer key1"}, {"x-auth-token", "tok1"}, {"content-type", "application/json"}};

// The rows show several rules. A trailing slash on apiUrl is kept, which yields a double slash. A
// base path is prefixed. One command puts Bearer before the session token. The post commands send
// only c-x-token when there is no session token. A null or absent cursor or token is left out.
// Percent-encoding stops cursor and clubId text from forming new query members or path segments.
INSTANTIATE_TEST_SUITE_P(
    Table, FetcherRequests,
    ::testing::Values(
        RequestCase{"user_cp", "fetch_user_cp", R"({"sessionToken":"tok1","apiKey":"key1","apiUrl":"$API"})",
                    "/user/get-cp", points_headers},
        RequestCase{"user_cp_trailing_slash_kept", "fetch_user_cp",
                    R"({"sessionToken":"tok1","apiKey":"key1","apiUrl":"$API/"})", "//user/get-cp", points_headers},
        RequestCase{"user_cp_base_path", "fetch_user_cp", R"({"sessionToken":"tok1","apiKey":"key1","apiUrl":"$API/v2"})",
                    "/v2/user/get-cp", points_headers},
        RequestCase{"transactions", "fetch_user_cp_transactions",
                    R"({"sessionToken":"tok1","apiKey":"key1","apiUrl":"$API","page":2,"limit":20})",
                    "/user/list-cp-transaction?page=2&limit=20", points_headers},
        RequestCase{"talvo_user", "fetch_talvo_user", R"({"sessionToken":"tok1","apiKey":"key1","apiUrl":"$API"})",
                    "/user/me",
                    {{"authorization", "Bearer key1"}, {"x-auth-token", "Bearer tok1"}, {"content-type", "application/json"}}},
        RequestCase{"hot_posts_anonymous", "fetch_grovehall_hot_posts", R"({"clubId":"club9","limit":5,"apiKey":"key1","apiUrl":"$API"})",
                    "/post/club/hot/club9?limit=5", {{"c-x-token", "Bearer key1"}}},
        RequestCase{"hot_posts_signed_in_with_cursor", "fetch_grovehall_hot_posts",
                    R"({"clubId":"club9","limit":5,"cursor":"c_1-x.y~","apiKey":"key1","apiUrl":"$API","sessionToken":"tok1"})",
                    "/post/club/hot/club9?limit=5&cursor=c_1-x.y~", {{"c-x-token", "Bearer key1"}, {"x-auth-token", "Bearer tok1"}}},
        RequestCase{"club_posts_anonymous_null_cursor", "fetch_grovehall_club_posts",
                    R"({"clubId":"club9","limit":0,"cursor":null,"apiKey":"key1","apiUrl":"$API","sessionToken":null})",
                    "/post/club/club9/posts?limit=0", {{"c-x-token", "Bearer key1"}}},
        RequestCase{"club_posts_signed_in", "fetch_grovehall_club_posts",
                    R"({"clubId":"club9","limit":30,"apiKey":"key1","apiUrl":"$API","sessionToken":"tok1"})",
                    "/post/club/club9/posts?limit=30", {{"c-x-token", "Bearer key1"}, {"x-auth-token", "Bearer tok1"}}},
        RequestCase{"cursor_cannot_add_query_members", "fetch_grovehall_club_posts",
                    R"({"clubId":"club9","limit":30,"cursor":"a&limit=999#frag","apiKey":"key1","apiUrl":"$API"})",
                    "/post/club/club9/posts?limit=30&cursor=a%26limit%3D999%23frag", {{"c-x-token", "Bearer key1"}}},
        RequestCase{"club_id_cannot_add_path_segments", "fetch_grovehall_hot_posts",
                    R"({"clubId":"../../user/me?x=1","limit":1,"apiKey":"key1","apiUrl":"$API"})",
                    "/post/club/hot/..%2F..%2Fuser%2Fme%3Fx%3D1?limit=1", {{"c-x-token", "Bearer key1"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// One row: the status and body the server returns, whether the command succeeds, and the text it
// must answer.
struct StatusCase {
    const char* name;
    int status;
    const char* body;
    bool succeeds;
    const char* answer;  // the body text, or the error text
};

class FetcherStatuses : public ::testing::TestWithParam<StatusCase> {};

TEST_P(FetcherStatuses, AnswerTheBodyOrTheHttpError) {
    const StatusCase& c = GetParam();
    // The row is captured by reference. It outlives the server because both live in this test
    // body.
    testing::LoopbackServer server([&c](const auto&, auto& connection) { connection.respond(c.status, "Status", c.body); });
    testing::CommandRunner runner("/nonexistent");
    auto answer = runner.call("fetch_user_cp", Json{{"sessionToken", "t"}, {"apiKey", "k"}, {"apiUrl", server.base_url()}});
    // On failure the text is "HTTP", the status, a space and the body, so an empty body still
    // leaves the trailing space.
    ASSERT_EQ(answer.has_value(), c.succeeds);
    EXPECT_EQ(c.succeeds ? answer->get<std::string>() : answer.error(), c.answer);
}

// Every 2xx row succeeds, 299 included. A 3xx status without a Location header is an error. An
// invalid byte in a 200 body is replaced by a three-byte sequence instead of failing.
INSTANTIATE_TEST_SUITE_P(
    Table, FetcherStatuses,
    ::testing::Values(StatusCase{"ok", 200, "[1,2]", true, "[1,2]"},
                      StatusCase{"no_content_is_empty_text", 204, "", true, ""},
                      StatusCase{"other_2xx", 299, "edge", true, "edge"},
                      StatusCase{"server_error_with_html", 500, "<html><b>down</b></html>", false,
                                 "HTTP 500 <html><b>down</b></html>"},
                      StatusCase{"expired", 401, "expired", false, "HTTP 401 expired"},
                      StatusCase{"empty_body_keeps_the_space", 404, "", false, "HTTP 404 "},
                      StatusCase{"redirect_status_without_location", 300, "choose", false, "HTTP 300 choose"},
                      StatusCase{"invalid_utf8_is_replaced", 200, "a\xff" "b", true, "a\xEF\xBF\xBD" "b"}),
    [](const auto& info) { return std::string(info.param.name); });

// The 302 is followed to its Location. Only the final 503 decides the answer, and the server sees
// two requests.
TEST(Fetchers, FollowRedirectsAndExamineTheFinalStatus) {
    testing::LoopbackServer server([](const testing::ReceivedRequest& request, auto& connection) {
        if (request.target() == "/user/get-cp")
            connection.respond(302, "Found", "", {{"Location", "/moved/get-cp"}});
        else
            connection.respond(503, "Unavailable", "later");
    });
    testing::CommandRunner runner("/nonexistent");
    auto answer = runner.call("fetch_user_cp", Json{{"sessionToken", "t"}, {"apiKey", "k"}, {"apiUrl", server.base_url()}});
    ASSERT_FALSE(answer);
    EXPECT_EQ(answer.error(), "HTTP 503 later");
    ASSERT_EQ(server.requests().size(), 2u);
    EXPECT_EQ(server.requests()[1].target(), "/moved/get-cp");
}

TEST(Fetchers, AnswerTheLibraryTextForTransportFailures) {
    // The server is destroyed when the block ends. Its port was just in use and is now expected to
    // refuse connections.
    int closed_port;
    { testing::LoopbackServer gone([](const auto&, auto&) {}); closed_port = gone.port(); }
    testing::CommandRunner runner("/nonexistent");
    // Three failure kinds: a refused connection, text that is not a URL, and a scheme the library
    // will not fetch. Each must fail with the library's own non-empty text, not an HTTP status
    // text.
    for (const std::string& api : {"http://127.0.0.1:" + std::to_string(closed_port), std::string("not a url"),
                                  std::string("file:///etc")}) {
        auto answer = runner.call("fetch_talvo_user", Json{{"sessionToken", "t"}, {"apiKey", "k"}, {"apiUrl", api}});
        ASSERT_FALSE(answer) << api;
        EXPECT_FALSE(answer.error().empty()) << api;
        EXPECT_FALSE(answer.error().starts_with("HTTP ")) << api;
    }
}

TEST(Fetchers, RefuseLineBreaksInHeaderValuesWithoutSending) {
    testing::LoopbackServer server([](const auto&, auto& connection) { connection.respond(200, "OK", ""); });
    testing::CommandRunner runner("/nonexistent");
    // The session token carries CR LF and a second header line. The command must fail with an
    // error that names x-auth-token, and the server must receive nothing.
    auto answer = runner.call("fetch_user_cp", Json{{"sessionToken", "t\r\nx-admin: 1"}, {"apiKey", "k"}, {"apiUrl", server.base_url()}});
    ASSERT_FALSE(answer);
    EXPECT_NE(answer.error().find("x-auth-token"), std::string::npos);
    EXPECT_TRUE(server.requests().empty());
}

TEST(Fetchers, ConvertArgumentsInTableOrderBeforeSendingAnything) {
    testing::LoopbackServer server([](const auto&, auto& connection) { connection.respond(200, "OK", ""); });
    testing::CommandRunner runner("/nonexistent");
    // Both page (negative) and limit (fractional) are invalid. The error names page because
    // arguments are converted in table order and the first failure ends the call.
    Json args{{"sessionToken", "t"}, {"apiKey", "k"}, {"apiUrl", server.base_url()}, {"page", -1}, {"limit", 1.5}};
    auto answer = runner.call("fetch_user_cp_transactions", args);
    ASSERT_FALSE(answer);
    EXPECT_TRUE(answer.error().starts_with("invalid args `page` for command `fetch_user_cp_transactions`: ")) << answer.error();
    // A missing required key produces the full error text, with the key named twice.
    auto missing = runner.call("fetch_grovehall_hot_posts", Json{{"limit", 1}});
    EXPECT_EQ(missing.error(),
              "invalid args `clubId` for command `fetch_grovehall_hot_posts`: command fetch_grovehall_hot_posts missing required key clubId");
    // Neither failing call reaches the server.
    EXPECT_TRUE(server.requests().empty());
}

TEST(Fetchers, OverlappingCallsEachAnswerTheirOwn) {
    // The server echoes each request target as the body, so every answer shows which request
    // produced it.
    testing::LoopbackServer server([](const testing::ReceivedRequest& request, auto& connection) {
        connection.respond(200, "OK", request.target());
    });
    testing::CommandRunner runner("/nonexistent");
    std::vector<std::future<Result<Json>>> answers;
    for (int page = 1; page <= 6; ++page)
        answers.push_back(std::async(std::launch::async, [&, page] {
            return runner.call("fetch_user_cp_transactions",
                               Json{{"sessionToken", "t"}, {"apiKey", "k"}, {"apiUrl", server.base_url()}, {"page", static_cast<unsigned>(page)}, {"limit", 1u}});
        }));
    // The answers are read in launch order, and each must carry its own page number, so
    // overlapping calls cannot have swapped responses.
    for (int page = 1; page <= 6; ++page) {
        auto answer = answers[page - 1].get();
        ASSERT_TRUE(answer) << answer.error();
        EXPECT_EQ(*answer, Json("/user/list-cp-transaction?page=" + std::to_string(page) + "&limit=1"));
    }
}

}  // namespace
}  // namespace talvo
