/*
 * Reads the granted service names from the document's "permissions" array. A missing array, a
 * non-array or a non-string element throws, and duplicate names collapse into one.
 */
#include "bridge/permission_set.h"

#include <stdexcept>

namespace talvo {

PermissionSet PermissionSet::from_json(const Json& document) {
    PermissionSet set;
    const Json& granted = document.at("permissions");
    if (!granted.is_array()) throw std::runtime_error("permission set: \"permissions\" must be an array");
    for (const Json& name : granted) set.granted_.insert(name.get<std::string>());
    return set;
}

}  // namespace talvo
