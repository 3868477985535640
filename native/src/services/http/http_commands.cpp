/*
 * Adapts the page's fetch commands to the PageHttp held by the shared HostServices. fetch checks
 * and files a request and answers its id; fetch_send waits for the response head and answers it
 * with a body id; fetch_read_body answers one piece of the body per call; the two cancels drop a
 * request or a body by id.
 */
#include "services/http/http_commands.h"

#include "services/host_services.h"
#include "services/net/base64.h"

namespace talvo::http {

namespace {

PageHttp& page_http(Invocation& call) { return call.shared<HostServices>().http(); }

// Request ids and body ids both arrive under "rid"; the u32 widens to PageHttp's 64-bit ids.
Result<std::uint64_t> read_id(const Arguments& args) { return TRY(args.u32("rid")); }

// Headers go out as [name, value] pairs in the order received, so repeated names stay separate
// instead of merging into one object member.
Json header_pairs(const HeaderList& headers) {
    Json pairs = Json::array();
    for (const auto& [name, value] : headers) pairs.push_back(Json::array({name, value}));
    return pairs;
}

}  // namespace

Result<Json> fetch(Invocation& call) {
    PageHttp& http = page_http(call);
    return Json(http.prepare(TRY(read_page_request(call.args, http.allow_list()))));
}

Result<Json> fetch_send(Invocation& call) {
    SentResponse sent = TRY(page_http(call).send(TRY(read_id(call.args))));
    Json answer = Json::object();
    answer["status"] = sent.head.status;
    answer["statusText"] = sent.head.status_text;
    answer["url"] = sent.head.url;
    answer["headers"] = header_pairs(sent.head.headers);
    answer["rid"] = sent.body_id;
    return answer;
}

// The piece travels as base64 with one extra last byte: 1 at the end of the body, 0 otherwise.
Result<Json> fetch_read_body(Invocation& call) {
    BodyPiece piece = TRY(page_http(call).read_body(TRY(read_id(call.args))));
    // Example: a 3-byte piece is sent as 4 bytes ending in 0x00, and the final empty piece with
    // End::Yes as the single byte 0x01.
    piece.bytes.push_back(piece.end == BodyPiece::End::Yes ? '\x01' : '\x00');
    return Json(net::base64_encode(piece.bytes));
}

Result<Json> fetch_cancel(Invocation& call) {
    page_http(call).cancel_request(TRY(read_id(call.args)));
    // The answer is null whether or not the id still named a transfer.
    return Json(nullptr);
}

Result<Json> fetch_cancel_body(Invocation& call) {
    page_http(call).cancel_body(TRY(read_id(call.args)));
    return Json(nullptr);
}

}  // namespace talvo::http
