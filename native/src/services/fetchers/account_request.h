#pragma once
// The platform API requests behind the account fetch commands: the address and the headers, in the
// order they are sent. Building a request never touches the network.
#include <cstdint>
#include <optional>
#include <string>

#include "core/result.h"
#include "services/net/http_header.h"

namespace talvo::fetchers {

struct AccountRequest {
    std::string url;
    net::HeaderPairs headers;
};

struct UserCredentials {
    std::string session_token;
    std::string api_key;
    std::string api_url;
};

struct ClubPostsQuery {
    std::string club_id;
    std::uint32_t limit = 0;
    std::optional<std::string> cursor;
    std::string api_key;
    std::string api_url;
    std::optional<std::string> session_token;
};

AccountRequest user_cp_request(const UserCredentials& user);
// Fails only when the address cannot be parsed to add the query pairs (the library's text).
[[nodiscard]] Result<AccountRequest> user_cp_transactions_request(const UserCredentials& user, std::uint32_t page,
                                                                  std::uint32_t limit);
AccountRequest talvo_user_request(const UserCredentials& user);
AccountRequest hot_posts_request(const ClubPostsQuery& query);
AccountRequest club_posts_request(const ClubPostsQuery& query);

}  // namespace talvo::fetchers
