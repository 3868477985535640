/*
 * Tests the page-facing HTTP services, which run as a sequence of calls. fetch checks a request
 * against the allow-list and returns an id. fetch_send performs the request and returns the
 * status, headers, final URL and a body id. fetch_read_body hands the body out in pieces until a
 * piece carries the end flag. PageFetch plays the page's part in that sequence over a
 * ServicesRunner, and each test pairs a LoopbackServer with an allow-list built by allowing.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <latch>

#include "services/net/base64.h"
#include "support/loopback_server.h"
#include "support/services_runner.h"

namespace talvo {
namespace {

using namespace std::chrono_literals;

// The page's side of the protocol, as the UI's hostFetch drives it.
class PageFetch {
public:
    explicit PageFetch(testing::ServicesRunner& runner) : runner_(runner) {}

    // Every field starts at an empty default and extra then replaces or adds members, so a test
    // states only what differs.
    Result<Json> prepare(const std::string& method, const std::string& url, Json extra = Json::object()) {
        Json args{{"method", method}, {"url", url}, {"headers", Json::array()}, {"data", nullptr}};
        args.update(extra);
        return runner_.call("plugin:http|fetch", args);
    }
    Result<Json> send(const Json& rid) { return runner_.call("plugin:http|fetch_send", Json{{"rid", rid}}); }
    // One piece: the bytes before the flag, and whether the flag said "ended".
    Result<std::pair<std::string, bool>> read(const Json& body_rid) {
        // Each piece arrives base64-encoded, and its last byte is a flag. When the flag is 1 the
        // piece ends the body and any bytes before the flag are dropped.
        Json piece = TRY(runner_.call("plugin:http|fetch_read_body", Json{{"rid", body_rid}}));
        std::string bytes = TRY(net::base64_decode(piece.get<std::string>()));
        // A decoded piece must hold at least the flag byte.
        if (bytes.empty()) return fail("a piece without its end flag");
        const bool ended = bytes.back() == 1;
        bytes.pop_back();
        return std::pair(ended ? std::string() : bytes, ended);
    }
    // Appends the data of each piece until one carries the end flag. The first failing read ends
    // the loop with that error.
    Result<std::string> read_all(const Json& body_rid) {
        std::string body;
        for (;;) {
            auto [bytes, ended] = TRY(read(body_rid));
            if (ended) return body;
            body += bytes;
        }
    }

private:
    testing::ServicesRunner& runner_;
};

// Starts from the test setup and replaces only its HTTP allow-list.
HostServicesSetup allowing(const std::vector<std::string>& patterns) {
    HostServicesSetup setup = testing::test_setup();
    setup.http_allow = patterns;
    return setup;
}

// Headers arrive as [name, value] pairs. The first pair with exactly that name wins, and
// "<absent>" marks that there is none.
std::string header(const Json& pairs, const std::string& name) {
    for (const Json& pair : pairs)
        if (pair[0] == name) return pair[1];
    return "<absent>";
}

TEST(PageHttp, FetchSendAndReadABodyToItsEnd) {
    // 300000 bytes spans more than one piece, so read_all must loop.
    const std::string body(300'000, 'x');  // several pieces
    testing::LoopbackServer server([&](const auto&, auto& connection) {
        // The two Set-Cookie headers must stay separate pairs rather than be merged, as checked
        // below.
        connection.respond(200, "OK", body, {{"Content-Type", "text/plain"}, {"Set-Cookie", "a=1"}, {"Set-Cookie", "b=2"}});
    });
    testing::ServicesRunner runner(allowing({server.base_url() + "/**"}));
    PageFetch page(runner);
    auto rid = page.prepare("GET", server.base_url() + "/data");
    ASSERT_TRUE(rid) << rid.error();
    auto response = page.send(*rid);
    ASSERT_TRUE(response) << response.error();
    EXPECT_EQ((*response)["status"], 200);
    EXPECT_EQ((*response)["statusText"], "OK");
    EXPECT_EQ((*response)["url"], server.base_url() + "/data");
    EXPECT_EQ(header((*response)["headers"], "Content-Type"), "text/plain");
    EXPECT_EQ(std::ranges::count_if((*response)["headers"], [](const Json& pair) { return pair[0] == "Set-Cookie"; }), 2);
    auto received = page.read_all((*response)["rid"]);
    ASSERT_TRUE(received) << received.error();
    EXPECT_EQ(*received, body);
    // Once the end was read, both ids are gone.
    EXPECT_FALSE(page.read((*response)["rid"]));
    EXPECT_FALSE(page.send(*rid));
}

TEST(PageHttp, NoContentAnswersWithoutABodyToRead) {
    testing::LoopbackServer server([](const auto&, auto& connection) { connection.respond(204, "No Content", ""); });
    testing::ServicesRunner runner(allowing({server.base_url() + "/**"}));
    PageFetch page(runner);
    // A 204 response needs no body read to pass the checks.
    auto response = page.send(*page.prepare("DELETE", server.base_url() + "/item/1"));
    ASSERT_TRUE(response) << response.error();
    EXPECT_EQ((*response)["status"], 204);
    EXPECT_EQ((*response)["statusText"], "No Content");
    EXPECT_EQ(server.requests().front().request_line(), "DELETE /item/1 HTTP/1.1");
}

TEST(PageHttp, SendsTheMethodHeadersAndBodyBytesAsGiven) {
    testing::LoopbackServer server([](const auto&, auto& connection) { connection.respond(201, "Created", "{}"); });
    testing::ServicesRunner runner(allowing({server.base_url() + "/**"}));
    PageFetch page(runner);
    // Four bytes, including a NUL and a byte above 0x7f, built with an explicit length so the NUL
    // is kept. They travel base64-encoded and must arrive unchanged.
    const std::string bytes("a\0b\xff", 4);
    auto rid = page.prepare("POST", server.base_url() + "/upload",
                            Json{{"headers", Json::array({Json::array({"Authorization", "Bearer s3"}),
                                                          Json::array({"x-order", "2"})})},
                                 {"data", net::base64_encode(bytes)}});
    ASSERT_TRUE(rid) << rid.error();
    ASSERT_TRUE(page.send(*rid));
    const auto request = server.requests().front();
    EXPECT_EQ(request.request_line(), "POST /upload HTTP/1.1");
    EXPECT_EQ(request.body, bytes);
    std::vector<std::string> names;
    for (const auto& [name, value] : request.headers()) names.push_back(name);
    // No content type or Expect header is invented for the page.
    EXPECT_EQ(names, (std::vector<std::string>{"Host", "Accept", "Accept-Encoding", "Authorization", "x-order", "Content-Length"}));
}

TEST(PageHttp, CancelMidBodyStopsTheTransfer) {
    std::promise<void> client_gone;
    testing::LoopbackServer server([&](const auto&, testing::LoopbackConnection& connection) {
        // A chunked response lets the server keep sending without a known length.
        connection.write("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nfirst\r\n");
        // Keep sending until the host drops the connection.
        for (int i = 0; i < 2000 && connection.write("5\r\nmore!\r\n"); ++i) std::this_thread::sleep_for(5ms);
        // Reached once a write fails or 2000 chunks (about ten seconds) have been sent.
        client_gone.set_value();
    });
    testing::ServicesRunner runner(allowing({server.base_url() + "/**"}));
    PageFetch page(runner);
    auto response = page.send(*page.prepare("GET", server.base_url() + "/stream"));
    ASSERT_TRUE(response) << response.error();
    auto first = page.read((*response)["rid"]);
    ASSERT_TRUE(first) << first.error();
    // The first piece is not the end, and its data begins with the first chunk.
    EXPECT_FALSE(first->second);
    EXPECT_TRUE(first->first.starts_with("first"));
    // Cancelling the body must close the connection. The server's next write then fails and
    // client_gone is set well within the five-second wait, and the body id is gone afterwards.
    ASSERT_TRUE(runner.call("plugin:http|fetch_cancel_body", Json{{"rid", (*response)["rid"]}}));
    EXPECT_EQ(client_gone.get_future().wait_for(5s), std::future_status::ready);
    EXPECT_FALSE(page.read((*response)["rid"]));
}

TEST(PageHttp, CancellingAPendingSendAnswersRequestCancelled) {
    // The latch holds the server's answer until the test has cancelled, so the send is still
    // pending when the cancel arrives.
    std::latch release(1);
    testing::LoopbackServer server([&](const auto&, auto& connection) {
        release.wait();
        connection.respond(200, "OK", "late");
    });
    testing::ServicesRunner runner(allowing({server.base_url() + "/**"}));
    PageFetch page(runner);
    auto rid = *page.prepare("GET", server.base_url() + "/slow");
    // The send runs on its own thread, and the test polls until the server has received the
    // request, so the cancel hits a send already in flight.
    auto sending = std::async(std::launch::async, [&] { return page.send(rid); });
    while (server.requests().empty()) std::this_thread::sleep_for(5ms);
    ASSERT_TRUE(runner.call("plugin:http|fetch_cancel", Json{{"rid", rid}}));
    auto answer = sending.get();
    // The latch is released only after the answer has arrived, which lets the server thread finish
    // so the server can shut down.
    release.count_down();
    ASSERT_FALSE(answer);
    EXPECT_EQ(answer.error(), "Request cancelled");
}

TEST(PageHttp, RefusesAddressesOutsideTheAllowListBeforeConnecting) {
    testing::LoopbackServer server([](const auto&, auto& connection) { connection.respond(200, "OK", ""); });
    // The allow-list holds only a remote pattern, so the loopback URL is refused at prepare. The
    // error carries the full URL and the server receives nothing.
    testing::ServicesRunner runner(allowing({"https://api.talvo.gg/**"}));
    PageFetch page(runner);
    auto refused = page.prepare("GET", server.base_url() + "/x");
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), "url not allowed by the HTTP allow-list: " + server.base_url() + "/x");
    EXPECT_TRUE(server.requests().empty());
}

TEST(PageHttp, FollowsAllowedRedirectsAndRefusesForeignOnes) {
    testing::LoopbackServer foreign([](const auto&, auto& connection) { connection.respond(200, "OK", "secret"); });
    // Routes: /hop answers 307 to /final, /away answers 302 to the foreign server, /see-other
    // answers 303 to /final, and anything else answers 200 "final".
    testing::LoopbackServer server([&](const testing::ReceivedRequest& request, auto& connection) {
        if (request.target() == "/hop") connection.respond(307, "Temporary Redirect", "", {{"Location", "/final"}});
        else if (request.target() == "/away") connection.respond(302, "Found", "", {{"Location", foreign.base_url() + "/steal"}});
        else if (request.target() == "/see-other") connection.respond(303, "See Other", "", {{"Location", "/final"}});
        else connection.respond(200, "OK", "final");
    });
    testing::ServicesRunner runner(allowing({server.base_url() + "/**"}));
    PageFetch page(runner);

    auto followed = page.send(*page.prepare("GET", server.base_url() + "/hop"));
    ASSERT_TRUE(followed) << followed.error();
    // After a redirect is followed, the response reports the final URL, not the one requested.
    EXPECT_EQ((*followed)["url"], server.base_url() + "/final");
    EXPECT_EQ(page.read_all((*followed)["rid"]).value(), "final");

    // The redirect target is checked against the allow-list before it is followed, so the foreign
    // server is never contacted.
    auto refused = page.send(*page.prepare("GET", server.base_url() + "/away"));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), "url not allowed by the HTTP allow-list: " + foreign.base_url() + "/steal");
    EXPECT_TRUE(foreign.requests().empty());

    // A 303 after a POST is followed as a GET without the body.
    auto see_other = page.send(*page.prepare("POST", server.base_url() + "/see-other", Json{{"data", net::base64_encode("form")}}));
    ASSERT_TRUE(see_other) << see_other.error();
    const auto last = server.requests().back();
    EXPECT_EQ(last.request_line(), "GET /final HTTP/1.1");
    EXPECT_EQ(last.body, "");
}

TEST(PageHttp, WithoutRedirectionsTheRedirectItselfIsTheAnswer) {
    testing::LoopbackServer server([](const auto&, auto& connection) {
        connection.respond(302, "Found", "", {{"Location", "https://elsewhere.example/"}});
    });
    testing::ServicesRunner runner(allowing({server.base_url() + "/**"}));
    PageFetch page(runner);
    // With maxRedirections at zero the 302 itself is the answer, and its Location header is
    // returned but not followed.
    auto response = page.send(*page.prepare("GET", server.base_url() + "/r", Json{{"maxRedirections", 0u}}));
    ASSERT_TRUE(response) << response.error();
    EXPECT_EQ((*response)["status"], 302);
    EXPECT_EQ(header((*response)["headers"], "Location"), "https://elsewhere.example/");
}

TEST(PageHttp, RefusesProxiesAndRelaxedCertificateChecksFromThePage) {
    testing::ServicesRunner runner(allowing({"https://api.talvo.gg/**"}));
    PageFetch page(runner);
    // Any proxy setting is refused. acceptInvalidCerts is refused only when true, and false is
    // accepted.
    EXPECT_FALSE(page.prepare("GET", "https://api.talvo.gg/", Json{{"proxy", Json{{"all", "http://10.0.0.1:8080"}}}}));
    EXPECT_FALSE(page.prepare("GET", "https://api.talvo.gg/", Json{{"danger", Json{{"acceptInvalidCerts", true}}}}));
    EXPECT_TRUE(page.prepare("GET", "https://api.talvo.gg/", Json{{"danger", Json{{"acceptInvalidCerts", false}}}}));
}

TEST(PageHttp, RefusesHeaderInjectionAndBadMethods) {
    testing::ServicesRunner runner(allowing({"https://api.talvo.gg/**"}));
    PageFetch page(runner);
    // A header value with CR LF, a header name with a space, and a method that embeds a request
    // line are each refused at prepare.
    EXPECT_FALSE(page.prepare("GET", "https://api.talvo.gg/", Json{{"headers", Json::array({Json::array({"a", "b\r\nc: d"})})}}));
    EXPECT_FALSE(page.prepare("GET", "https://api.talvo.gg/", Json{{"headers", Json::array({Json::array({"a b", "c"})})}}));
    EXPECT_FALSE(page.prepare("GET /x HTTP/1.1\r\n", "https://api.talvo.gg/"));
}

}  // namespace
}  // namespace talvo
