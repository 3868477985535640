#pragma once
// The account fetch commands: async, each one GET against the API address the page passes in.
#include "bridge/invocation.h"
#include "core/json.h"
#include "core/result.h"

namespace talvo::fetchers {

Result<Json> fetch_user_cp(Invocation& call);
Result<Json> fetch_user_cp_transactions(Invocation& call);
Result<Json> fetch_talvo_user(Invocation& call);
Result<Json> fetch_grovehall_hot_posts(Invocation& call);
Result<Json> fetch_grovehall_club_posts(Invocation& call);

}  // namespace talvo::fetchers
