#pragma once
// Scripts injected into every page before the page's own scripts run.
#include <string_view>
#include <vector>

namespace talvo {

// The page side of the command bridge: window.__TALVO_HOST__ (see docs/bridge.md).
extern const std::string_view bridge_page_script;

// Every script to inject, the bridge first; services add theirs in page_scripts.cpp.
std::vector<std::string_view> page_scripts();

}  // namespace talvo
