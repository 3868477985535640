#pragma once
// TALVO_DEV_URL: the UI's development server, shown in the window instead of the embedded UI. The
// window's page has the whole bridge (wallet, downloads, launching games), so only a server on this
// machine is accepted: an http or https address whose host is in 127.0.0.0/8, [::1] or localhost.
#include <optional>
#include <string>
#include <string_view>

#include "core/result.h"

namespace talvo {

inline constexpr const char* dev_url_variable = "TALVO_DEV_URL";

// The address to load (as the URL parser normalised it), or why it is refused.
[[nodiscard]] Result<std::string> accept_dev_url(std::string_view text);

// The development address from the environment, if one is set and accepted; a refused one is
// reported on standard error and the embedded UI is shown instead.
std::optional<std::string> dev_url_from_environment();

}  // namespace talvo
