/*
 * Builds the address and headers for the platform API's account and club requests without sending
 * anything. The "/user/" requests share user_request's three headers. They send the session token
 * as it is, except "/user/me", which puts it behind "Bearer". The club requests carry the API key
 * in "c-x-token" and add the session token only when one is given.
 */
#include "services/fetchers/account_request.h"

#include "services/net/curl.h"
#include "services/net/text_encoding.h"

namespace talvo::fetchers {

namespace {

// E.g. "abc" becomes "Bearer abc".
std::string bearer(const std::string& token) { return "Bearer " + token; }

// The "/user/" requests carry the API key in "authorization"; `session_header` is the token as sent.
AccountRequest user_request(const UserCredentials& user, std::string url, std::string session_header) {
    return {std::move(url),
            {{"authorization", bearer(user.api_key)},
             {"x-auth-token", std::move(session_header)},
             {"content-type", "application/json"}}};
}

// The "/post/club/" requests: the club id is one path segment and the cursor one query value.
AccountRequest club_request(const ClubPostsQuery& query, const std::string& path_before_id,
                            const std::string& path_after_id) {
    // E.g. club id "42", limit 20 and no cursor give api_url + "/post/club/42/posts?limit=20" for
    // club posts.
    std::string url = query.api_url + path_before_id + net::percent_encode_component(query.club_id) + path_after_id +
                      "?limit=" + std::to_string(query.limit);
    // The cursor is percent-encoded so that its characters cannot break the query.
    if (query.cursor) url += "&cursor=" + net::percent_encode_component(*query.cursor);
    AccountRequest request{std::move(url), {{"c-x-token", bearer(query.api_key)}}};
    if (query.session_token) request.headers.emplace_back("x-auth-token", bearer(*query.session_token));
    return request;
}

}  // namespace

AccountRequest user_cp_request(const UserCredentials& user) {
    return user_request(user, user.api_url + "/user/get-cp", user.session_token);
}

Result<AccountRequest> user_cp_transactions_request(const UserCredentials& user, std::uint32_t page,
                                                    std::uint32_t limit) {
    net::CurlUrl url(curl_url());
    // curl_url returns null only when it cannot allocate.
    if (!url) return fail("out of memory");
    const std::string base = user.api_url + "/user/list-cp-transaction";
    if (CURLUcode code = curl_url_set(url.get(), CURLUPART_URL, base.c_str(), 0); code != CURLUE_OK)
        return fail(curl_url_strerror(code));
    // libcurl encodes each pair and joins it with "&", so page 2 and limit 10 give
    // ".../list-cp-transaction?page=2&limit=10".
    for (const std::string& pair : {"page=" + std::to_string(page), "limit=" + std::to_string(limit)}) {
        if (CURLUcode code = curl_url_set(url.get(), CURLUPART_QUERY, pair.c_str(), CURLU_APPENDQUERY | CURLU_URLENCODE);
            code != CURLUE_OK)
            return fail(curl_url_strerror(code));
    }
    // The whole address is read back from the handle as libcurl rebuilds it.
    return user_request(user, net::url_part(url.get(), CURLUPART_URL), user.session_token);
}

AccountRequest talvo_user_request(const UserCredentials& user) {
    return user_request(user, user.api_url + "/user/me", bearer(user.session_token));
}

AccountRequest hot_posts_request(const ClubPostsQuery& query) { return club_request(query, "/post/club/hot/", ""); }

AccountRequest club_posts_request(const ClubPostsQuery& query) { return club_request(query, "/post/club/", "/posts"); }

}  // namespace talvo::fetchers
