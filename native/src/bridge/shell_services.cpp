// Shell services the page may call, each still subject to the permission set. Adding one is one line here.
#include "bridge/command_table.h"

namespace talvo {

namespace {

constexpr CommandSpec services[] = {
    {"", CommandKind::Sync, nullptr},
};

}  // namespace

std::span<const CommandSpec> shell_services() { return std::span(services).subspan(1); }

}  // namespace talvo
