#pragma once
// The page script that sends new-window link clicks to the opener: a primary-button click without
// Command (Meta) or Option (Alt) on a link that would open a new window (target "_blank", or Ctrl or
// Shift held) to an http, https, mailto or tel address of another origin is cancelled and the
// address goes to "plugin:opener|open_url" instead.
#include <string_view>

namespace talvo::opener {

extern const std::string_view link_click_script;

}  // namespace talvo::opener
