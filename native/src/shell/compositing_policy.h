#pragma once
// Whether the web view composites the page's layers with GL. On software GL (Mesa's llvmpipe, what a
// machine without a usable GPU gets) compositing costs more than it saves: every frame is drawn and then
// composited again on the processor, and the compositor's GL set-up delays the first paint.
// TALVO_COMPOSITING=on|off forces either way.
#include <optional>
#include <string_view>

namespace talvo {

enum class CompositingSetting { Automatic, On, Off };

// The value of TALVO_COMPOSITING: "on", "off", or unset/empty/"auto" for the automatic choice.
// Anything else answers nothing, so the caller can say so and keep the automatic choice.
inline std::optional<CompositingSetting> parse_compositing_setting(const char* value) {
    const std::string_view text = value ? value : "";
    if (text.empty() || text == "auto") return CompositingSetting::Automatic;
    if (text == "on") return CompositingSetting::On;
    if (text == "off") return CompositingSetting::Off;
    return std::nullopt;
}

// What Mesa does: LIBGL_ALWAYS_SOFTWARE (true, 1, yes or y) or GALLIUM_DRIVER naming a software
// rasteriser ask for software GL, and without a GPU render node there is nothing else to get.
inline bool software_gl(const char* always_software, const char* gallium_driver, bool has_render_node) {
    const std::string_view forced = always_software ? always_software : "";
    const std::string_view driver = gallium_driver ? gallium_driver : "";
    if (forced == "1" || forced == "true" || forced == "yes" || forced == "y") return true;
    if (driver == "llvmpipe" || driver == "softpipe" || driver == "swr") return true;
    return !has_render_node;
}

inline bool use_compositing(CompositingSetting setting, bool software_gl) {
    if (setting != CompositingSetting::Automatic) return setting == CompositingSetting::On;
    return !software_gl;
}

}  // namespace talvo
