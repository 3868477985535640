#pragma once
// Generated at build time from native/config/ (see native/cmake/EmbeddedConfig.cpp.in).
namespace talvo::embedded_config {
extern const char app_json[];
extern const char overlay_json[];
extern const char permissions_json[];
extern const char updater_pubkey[];
}  // namespace talvo::embedded_config
