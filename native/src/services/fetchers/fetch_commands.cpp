/*
 * Turns each account fetch command's arguments into credentials or a club query, builds the
 * matching request from them, fetches it with net::get_text and answers with the returned text as
 * Json. Every step goes through TRY, so a missing argument, a request that cannot be built or a
 * failed transfer all end the command with that failure, and nothing is fetched once an argument
 * is bad.
 */
#include "services/fetchers/fetch_commands.h"

#include "services/fetchers/account_request.h"
#include "services/net/get_text.h"

namespace talvo::fetchers {

namespace {

// Arguments are read in the command table's order, so the first bad one is the one reported.
Result<UserCredentials> read_user(const Arguments& args) {
    UserCredentials user;
    user.session_token = TRY(args.string("sessionToken"));
    user.api_key = TRY(args.string("apiKey"));
    user.api_url = TRY(args.string("apiUrl"));
    return user;
}

// The club id, limit, key and address are required; the cursor and the session token may be
// absent, so a query without either still reads.
Result<ClubPostsQuery> read_club_query(const Arguments& args) {
    ClubPostsQuery query;
    query.club_id = TRY(args.string("clubId"));
    query.limit = TRY(args.u32("limit"));
    query.cursor = TRY(args.optional_string("cursor"));
    query.api_key = TRY(args.string("apiKey"));
    query.api_url = TRY(args.string("apiUrl"));
    query.session_token = TRY(args.optional_string("sessionToken"));
    return query;
}

// Only the URL and headers of the built request are used; the returned text becomes the command's
// answer as one Json value.
Result<Json> answer(const AccountRequest& request) { return Json(TRY(net::get_text(request.url, request.headers))); }

}  // namespace

Result<Json> fetch_user_cp(Invocation& call) { return answer(user_cp_request(TRY(read_user(call.args)))); }

Result<Json> fetch_user_cp_transactions(Invocation& call) {
    UserCredentials user = TRY(read_user(call.args));
    std::uint32_t page = TRY(call.args.u32("page"));
    std::uint32_t limit = TRY(call.args.u32("limit"));
    // Only the transactions builder can fail, so its result alone goes through TRY; the other
    // builders return their request directly.
    return answer(TRY(user_cp_transactions_request(user, page, limit)));
}

Result<Json> fetch_talvo_user(Invocation& call) { return answer(talvo_user_request(TRY(read_user(call.args)))); }

Result<Json> fetch_grovehall_hot_posts(Invocation& call) {
    return answer(hot_posts_request(TRY(read_club_query(call.args))));
}

Result<Json> fetch_grovehall_club_posts(Invocation& call) {
    return answer(club_posts_request(TRY(read_club_query(call.args))));
}

}  // namespace talvo::fetchers
