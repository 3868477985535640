/*
 * Returns the current links as a JSON array, or JSON null when none are held.
 */
#include "services/deep_links/deep_link_commands.h"

#include "services/host_services.h"

namespace talvo::deep_links {

Result<Json> get_current(Invocation& call) {
    auto links = call.shared<HostServices>().deep_links().current();
    return links ? Json(*links) : Json(nullptr);
}

}  // namespace talvo::deep_links
