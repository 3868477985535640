#pragma once
// The shell services the page may call, from the build-time permission set.
#include <set>
#include <string>
#include <string_view>

#include "core/json.h"

namespace talvo {

class PermissionSet {
public:
    // `granted` is the "permissions" array of the permission-set document.
    static PermissionSet from_json(const Json& document);

    bool allows(std::string_view service_name) const { return granted_.contains(std::string(service_name)); }

private:
    std::set<std::string, std::less<>> granted_;
};

}  // namespace talvo
