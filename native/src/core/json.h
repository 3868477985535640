#pragma once
// Every JSON value that crosses the bridge keeps its members in insertion order.
#include <nlohmann/json.hpp>

namespace talvo {
using Json = nlohmann::ordered_json;
}
